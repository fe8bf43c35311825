#pragma once
// Lenient readers of a JSON tree's members. A missing member gives the reader's default; the
// integer and boolean readers fail on a member of another type, which the reply steps treat like
// any unreadable reply.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/json.h"
#include "engine/base/json_record.h"
#include "engine/base/result.h"

namespace NetLayer {

/// Lenient readers of a JSON tree's members (see the file's head).
class JsonHelper {
 public:
  /// The boolean; false when missing; an error for another type.
  static engine::Result<bool> optBoolean(const engine::Json& node, std::string_view key);
  /// The integer; 0 when missing; an error for another type or one out of range.
  static engine::Result<int> optInt(const engine::Json& node, std::string_view key);
  /// The member's JSON text read as a 64-bit integer; 0 when missing; an error when it is not one.
  static engine::Result<std::int64_t> optLong(const engine::Json& node, std::string_view key);
  /// A number as a double; 0 when missing or of another type.
  static double optDouble(const engine::Json& node, std::string_view key);
  /// The text; none when missing, null or of another type.
  static std::optional<std::string> optString(const engine::Json& node, std::string_view key);
  /// None when missing or null; otherwise the member (a text stays a text node).
  static std::optional<engine::Json> getJson(const engine::Json& node, std::string_view key);

  /// The node mapped onto a new T.
  template <engine::JsonRecord T>
  static T ToObject(const engine::Json& node) {
    return engine::FromJson<T>(node);
  }
};

}  // namespace NetLayer
