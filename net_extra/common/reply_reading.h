#pragma once
// What the further clients' reply steps share: the engine request of a reply, the text a transport
// failure is reported with, and lenient mapping of reply members onto records.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/json.h"
#include "engine/base/json_record.h"
#include "engine/io/web_request.h"
#include "net/core/web_request.h"
#include "net/core/web_response.h"

namespace NetLayer::Extra {

/// The code every further client gives a transport failure.
inline constexpr int kTransportFailure = 40000;

/// The engine request behind a reply; null when there is none.
const engine::WebRequest* HttpOf(const WebResponse& response);
/// Transport TRUE with status exactly 200.
bool IsHttpOk(const WebResponse& response);
/// "40000,a:<action>_<status>,n:<network error>,h:<http error>_<error text>" with the flags as
/// "True" or "False": how a transport failure is reported.
std::string TransportFailureText(const WebResponse& response);
/// The text parsed as a JSON object; none for anything else.
std::optional<engine::Json> ParseObject(std::string_view text);
/// The text of a reply whose body may stand inside double quotes, as standard Base64 of DES.
std::optional<std::string> DecodeQuotedDes(std::string_view text, engine::BytesView key);

/// The node mapped onto a T; members of the wrong type keep their defaults, as the server's
/// records are read leniently.
template <typename T>
T MapJson(const engine::Json& node) {
  engine::JsonProblems ignored;
  return engine::FromJson<T>(node, &ignored);
}

/// The member mapped onto a T; none when the object lacks it or it is null.
template <typename T>
std::optional<T> MemberAs(const std::optional<engine::Json>& object, std::string_view key) {
  if (!object || !object->is_object()) return std::nullopt;
  auto found = object->find(std::string(key));
  if (found == object->end() || found->is_null()) return std::nullopt;
  return MapJson<T>(*found);
}

/// The whole object mapped onto a T; none without an object.
template <typename T>
std::optional<T> ObjectAs(const std::optional<engine::Json>& object) {
  if (!object || !object->is_object()) return std::nullopt;
  return MapJson<T>(*object);
}

/// A member that is an integer, or a text of digits, as a 64-bit integer; none otherwise.
std::optional<std::int64_t> LongMember(const engine::Json& object, std::string_view key);

}  // namespace NetLayer::Extra
