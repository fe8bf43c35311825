#pragma once
// The JSON tree type used by templates and scenes (keys keep their written order).
#include <nlohmann/json.hpp>

namespace engine {
using Json = nlohmann::ordered_json;
}
