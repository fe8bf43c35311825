/*
 * Reads and writes template JSON for number lists, colours and object references. Bad input comes
 * back as an error text, not an exception. References are stored as a path where one is known,
 * otherwise as an index into the context's liveObjects, so reading them back needs that same list.
 */
#include "engine/core/field_codec.h"

#include <cstdio>

#include "engine/core/game_object.h"

namespace engine {

// A short list leaves the rest of out as it was: [5] read into 1, 2, 3 gives 5, 2, 3. If an
// element fails, the ones before it have already been written.
Status ReadFloats(const Json& j, float* out, int n) {
  if (!j.is_array() || j.size() > static_cast<size_t>(n)) {
    return Error{"expected a list of at most " + std::to_string(n) + " numbers"};
  }
  for (size_t i = 0; i < j.size(); ++i) {
    if (Status s = ReadNumber(j[i], out[i]); !s) return Error{"element " + std::to_string(i) + ": " + s.ErrorText()};
  }
  return {};
}

Status FieldCodec<Color>::Read(const Json& j, Color& v, TemplateReadContext&) {
  if (j.is_string()) {
    const std::string text = j.get<std::string>();
    unsigned r = 0, g = 0, b = 0, a = 255;
    // The length test is needed because sscanf accepts single digits and ignores trailing text.
    // "#ff8000" gives 255, 128, 0 and keeps alpha at 255.
    const bool rgb = text.size() == 7 && std::sscanf(text.c_str(), "#%2x%2x%2x", &r, &g, &b) == 3;
    const bool rgba = text.size() == 9 && std::sscanf(text.c_str(), "#%2x%2x%2x%2x", &r, &g, &b, &a) == 4;
    if (!rgb && !rgba) return Error{"expected a colour \"#rrggbb\" or \"#rrggbbaa\""};
    v = Color::Bytes(static_cast<int>(r), static_cast<int>(g), static_cast<int>(b), static_cast<int>(a));
    return {};
  }
  // Reading into a copy leaves v untouched when an element fails.
  float channels[4] = {v.r, v.g, v.b, v.a};
  if (j.is_array() && j.size() < 3) return Error{"a colour needs at least r, g and b"};
  Status s = ReadFloats(j, channels, 4);
  if (!s) return s;
  // A missing alpha becomes 1 rather than keeping the old one.
  v = {channels[0], channels[1], channels[2], j.size() == 4 ? channels[3] : 1.f};
  return {};
}

Result<GameObject*> ReadObjectRef(const Json& j, TemplateReadContext& ctx) {
  // Null is a valid empty reference, unlike a path that finds nothing, which is an error.
  if (j.is_null()) return static_cast<GameObject*>(nullptr);
  if (j.is_object() && j.contains("live") && j["live"].is_number_unsigned()) {
    const size_t index = j["live"].get<size_t>();
    if (index >= ctx.liveObjects.size()) return Error{"bad live object index"};
    return ctx.liveObjects[index].Get();
  }
  if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string()) return Error{"expected {\"ref\": path}"};
  const std::string path = j["ref"].get<std::string>();
  GameObject* found = ctx.findObject ? ctx.findObject(path) : nullptr;
  if (!found) return Error{"no object at \"" + path + "\""};
  return found;
}

Json WriteObjectRef(const GameObject* object, TemplateWriteContext& ctx) {
  if (!object) return nullptr;
  if (ctx.pathOf) {
    if (std::optional<std::string> path = ctx.pathOf(object)) return Json{{"ref", *path}};
  }
  // Each write adds an entry, even for an object already listed; the first one becomes {"live":
  // 0}.
  ctx.liveObjects.emplace_back(const_cast<GameObject*>(object));
  return Json{{"live", ctx.liveObjects.size() - 1}};
}

}  // namespace engine
