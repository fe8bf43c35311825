#pragma once
// Indented JSON for logs and debug views.
#include <concepts>
#include <string>
#include <string_view>

#include "engine/base/json.h"

class JsonUtils {
 public:
  // A JSON tree converts from a text too; the constraint keeps texts on the reading overload.
  template <class Tree>
    requires std::same_as<Tree, engine::Json>
  static std::string ToPrettyJson(const Tree& tree) {
    return engine::ToPrettyJson(tree);
  }
  /// The text re-indented; malformed text is logged as an error and gives "".
  static std::string ToPrettyJson(std::string_view text);
};
