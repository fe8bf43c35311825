/*
 * Reads optional members from a JSON node whose shape is not guaranteed. Every reader looks the
 * key up through one helper, which treats a node that is not an object like one without the key.
 * The boolean and integer readers give false or 0 for an absent member but an error for a wrong
 * type, while the others fold both cases into their empty answer.
 */
#include "net/core/json_helper.h"

#include <charconv>
#include <limits>

#include "engine/base/format.h"

namespace NetLayer {
namespace {

// The member, or null when the node is not an object or has none.
const engine::Json* Member(const engine::Json& node, std::string_view key) {
  if (!node.is_object()) return nullptr;
  // The returned pointer aims into the node, so it holds only while the node lives unchanged.
  auto found = node.find(key);
  return found == node.end() ? nullptr : &*found;
}

engine::Error WrongType(std::string_view key, std::string_view expected) {
  return engine::Fail(engine::Format("\"{0}\" is not {1}", key, expected));
}

}  // namespace

engine::Result<bool> JsonHelper::optBoolean(const engine::Json& node, std::string_view key) {
  const engine::Json* value = Member(node, key);
  if (!value) return false;
  if (!value->is_boolean()) return WrongType(key, "a boolean");
  return value->get<bool>();
}

engine::Result<int> JsonHelper::optInt(const engine::Json& node, std::string_view key) {
  engine::Result<std::int64_t> wide = optLong(node, key);
  if (!wide) return WrongType(key, "an integer");
  // The value 3000000000 passes optLong but exceeds 2147483647, so it fails here and the cast
  // below cannot change a value.
  if (*wide < std::numeric_limits<int>::min() || *wide > std::numeric_limits<int>::max()) {
    return WrongType(key, "a 32-bit integer");
  }
  return static_cast<int>(*wide);
}

engine::Result<std::int64_t> JsonHelper::optLong(const engine::Json& node, std::string_view key) {
  const engine::Json* value = Member(node, key);
  if (!value) return std::int64_t{0};
  // A member that is present but null is not an integer, so it fails where an absent one gives 0.
  if (!value->is_number_integer()) return WrongType(key, "an integer");
  // Read from the text, so an unsigned value beyond the signed range fails rather than wraps.
  const std::string text = value->dump();
  std::int64_t number = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // For 18446744073709551615 the parse reports out of range; the end check also refuses text that
  // is only partly a number.
  if (error != std::errc() || end != text.data() + text.size()) return WrongType(key, "a 64-bit integer");
  return number;
}

double JsonHelper::optDouble(const engine::Json& node, std::string_view key) {
  const engine::Json* value = Member(node, key);
  // Whole numbers count too: 3 reads as 3.0.
  return value && value->is_number() ? value->get<double>() : 0.0;
}

std::optional<std::string> JsonHelper::optString(const engine::Json& node, std::string_view key) {
  const engine::Json* value = Member(node, key);
  if (!value || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

std::optional<engine::Json> JsonHelper::getJson(const engine::Json& node, std::string_view key) {
  const engine::Json* value = Member(node, key);
  // An explicit null counts as absent here, so a returned value is never null.
  if (!value || value->is_null()) return std::nullopt;
  return *value;
}

}  // namespace NetLayer
