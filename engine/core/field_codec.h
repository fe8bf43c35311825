#pragma once
// How one field value of a component is read from and written to a template.
//   numbers, bools, texts, enums     plain JSON values
//   glm vectors, colours             arrays [x, y(, z(, w))] / [r, g, b(, a)]
//   lists                            arrays; fixed-size ones of exactly their size
//   Ref<GameObject>, Ref<Component>  {"ref": "Child/Path"} inside the same template or scene
//   std::shared_ptr<Asset>           {"asset": "Art/Name"}, loaded by the asset type's loader
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/base/result.h"
#include "engine/core/color.h"
#include "engine/core/game_object.h"
#include "engine/core/json.h"
#include "engine/core/ref.h"

namespace engine {

class GameObject;
class Component;

/// What reading a field may reach: the objects being built and what a clone hands over.
struct TemplateReadContext {
  /// Finds an object of the instance being built by its path.
  std::function<GameObject*(std::string_view path)> findObject;
  /// Objects and assets handed over by a clone, by index ({"live": n}).
  std::vector<std::shared_ptr<void>> liveAssets;
  std::vector<Ref<GameObject>> liveObjects;
};

/// What writing a field needs: paths inside the subtree, and for a clone the live objects and assets it hands over.
struct TemplateWriteContext {
  /// The path of an object inside the subtree being written, or nullopt when it lies outside.
  std::function<std::optional<std::string>(const GameObject*)> pathOf;
  std::vector<std::shared_ptr<void>> liveAssets;
  std::vector<Ref<GameObject>> liveObjects;
};

/// Loaders for asset types that fields may reference; each module registers its own.
class AssetLoaders {
 public:
  template <class A>
  using Loader = std::function<std::shared_ptr<A>(std::string_view path)>;
  template <class A>
  static void Register(Loader<A> loader) {
    Table()[typeid(A)] = [loader](std::string_view path) { return std::static_pointer_cast<void>(loader(path)); };
  }
  template <class A>
  static std::shared_ptr<A> Load(std::string_view path) {
    auto it = Table().find(typeid(A));
    if (it == Table().end()) return nullptr;
    return std::static_pointer_cast<A>(it->second(path));
  }
  template <class A>
  static bool Has() {
    return Table().count(typeid(A)) > 0;
  }

 private:
  static std::unordered_map<std::type_index, std::function<std::shared_ptr<void>(std::string_view)>>& Table();
};

template <class V, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
  static Status Read(const Json& j, bool& v, TemplateReadContext&) {
    if (!j.is_boolean()) return Error{"expected true or false"};
    v = j.get<bool>();
    return {};
  }
  static Json Write(const bool& v, TemplateWriteContext&) { return v; }
};

/// Reads a number into V, refusing what V cannot hold: a whole number outside V's range, a fraction
/// for an integer, a magnitude beyond a float's.
template <class V>
Status ReadNumber(const Json& j, V& v) {
  if (!j.is_number()) return Error{"expected a number"};
  if constexpr (std::is_integral_v<V>) {
    if (!j.is_number_integer()) return Error{"expected a whole number"};
    const bool fits = j.is_number_unsigned()
                          ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<V>::max())
                          : std::in_range<V>(j.get<std::int64_t>());
    if (!fits) {
      return Error{"whole number " + j.dump() + " outside " + std::to_string(std::numeric_limits<V>::min()) + ".." +
                   std::to_string(std::numeric_limits<V>::max())};
    }
  } else {
    const double wide = j.get<double>();
    if (!(std::abs(wide) <= static_cast<double>(std::numeric_limits<V>::max()))) {
      return Error{"number " + j.dump() + " too large for a field of this type"};
    }
  }
  v = j.get<V>();
  return {};
}

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_arithmetic_v<V> && !std::is_same_v<V, bool>>> {
  static Status Read(const Json& j, V& v, TemplateReadContext&) { return ReadNumber(j, v); }
  static Json Write(const V& v, TemplateWriteContext&) { return v; }
};

/// The lowest and highest value an enum field may take in a template. Every enum used as a field
/// declares its range with BRIMFUL_ENUM_RANGE, at global scope, so a bad number is refused when read.
template <class E>
struct EnumRange;

#define BRIMFUL_ENUM_RANGE(E, First, Last)                                 \
  template <>                                                              \
  struct engine::EnumRange<E> {                                            \
    static constexpr long long first = static_cast<long long>(E::First); \
    static constexpr long long last = static_cast<long long>(E::Last);   \
  }

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_enum_v<V>>> {
  static Status Read(const Json& j, V& v, TemplateReadContext&) {
    if (!j.is_number_integer()) return Error{"expected an enum value as a whole number"};
    const long long raw = j.get<long long>();
    if (raw < EnumRange<V>::first || raw > EnumRange<V>::last) {
      return Error{"enum value " + std::to_string(raw) + " outside " + std::to_string(EnumRange<V>::first) + ".." +
                   std::to_string(EnumRange<V>::last)};
    }
    v = static_cast<V>(raw);
    return {};
  }
  static Json Write(const V& v, TemplateWriteContext&) { return static_cast<std::underlying_type_t<V>>(v); }
};

template <>
struct FieldCodec<std::string> {
  static Status Read(const Json& j, std::string& v, TemplateReadContext&) {
    if (!j.is_string()) return Error{"expected a text"};
    v = j.get<std::string>();
    return {};
  }
  static Json Write(const std::string& v, TemplateWriteContext&) { return v; }
};

/// Reads n floats from an array into `out`; shorter arrays keep the remaining defaults.
Status ReadFloats(const Json& j, float* out, int n);

template <>
struct FieldCodec<glm::vec2> {
  static Status Read(const Json& j, glm::vec2& v, TemplateReadContext&) { return ReadFloats(j, &v.x, 2); }
  static Json Write(const glm::vec2& v, TemplateWriteContext&) { return Json::array({v.x, v.y}); }
};
template <>
struct FieldCodec<glm::vec3> {
  static Status Read(const Json& j, glm::vec3& v, TemplateReadContext&) { return ReadFloats(j, &v.x, 3); }
  static Json Write(const glm::vec3& v, TemplateWriteContext&) { return Json::array({v.x, v.y, v.z}); }
};
template <>
struct FieldCodec<glm::vec4> {
  static Status Read(const Json& j, glm::vec4& v, TemplateReadContext&) { return ReadFloats(j, &v.x, 4); }
  static Json Write(const glm::vec4& v, TemplateWriteContext&) { return Json::array({v.x, v.y, v.z, v.w}); }
};
template <>
struct FieldCodec<Color> {
  /// Also accepts "#rrggbb" and "#rrggbbaa".
  static Status Read(const Json& j, Color& v, TemplateReadContext&);
  static Json Write(const Color& v, TemplateWriteContext&) { return Json::array({v.r, v.g, v.b, v.a}); }
};

template <class V>
struct FieldCodec<std::vector<V>> {
  static Status Read(const Json& j, std::vector<V>& v, TemplateReadContext& ctx) {
    if (!j.is_array()) return Error{"expected a list"};
    std::vector<V> items(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      Status s = FieldCodec<V>::Read(j[i], items[i], ctx);
      if (!s) return Error{"item " + std::to_string(i) + ": " + s.ErrorText()};
    }
    v = std::move(items);
    return {};
  }
  static Json Write(const std::vector<V>& v, TemplateWriteContext& ctx) {
    Json out = Json::array();
    for (const V& item : v) out.push_back(FieldCodec<V>::Write(item, ctx));
    return out;
  }
};

template <class V, std::size_t N>
struct FieldCodec<std::array<V, N>> {
  static Status Read(const Json& j, std::array<V, N>& v, TemplateReadContext& ctx) {
    if (!j.is_array() || j.size() != N) return Error{"expected a list of " + std::to_string(N)};
    std::array<V, N> items = v;
    for (size_t i = 0; i < N; ++i) {
      Status s = FieldCodec<V>::Read(j[i], items[i], ctx);
      if (!s) return Error{"item " + std::to_string(i) + ": " + s.ErrorText()};
    }
    v = std::move(items);
    return {};
  }
  static Json Write(const std::array<V, N>& v, TemplateWriteContext& ctx) {
    Json out = Json::array();
    for (const V& item : v) out.push_back(FieldCodec<V>::Write(item, ctx));
    return out;
  }
};

/// Resolves {"ref": path} or {"live": n} to an object of the instance; null stays empty.
Result<GameObject*> ReadObjectRef(const Json& j, TemplateReadContext& ctx);
Json WriteObjectRef(const GameObject* object, TemplateWriteContext& ctx);

template <class T>
struct FieldCodec<Ref<T>> {
  static Status Read(const Json& j, Ref<T>& v, TemplateReadContext& ctx) {
    Result<GameObject*> object = ReadObjectRef(j, ctx);
    if (!object) return Error{object.ErrorText()};
    if (!*object) {
      v = nullptr;
      return {};
    }
    if constexpr (std::is_same_v<T, GameObject>) {
      v = *object;
    } else {
      T* found = (*object)->template GetComponent<T>();
      if (!found) return Error{"the referenced object has no such component"};
      v = found;
    }
    return {};
  }
  static Json Write(const Ref<T>& v, TemplateWriteContext& ctx) {
    if constexpr (std::is_same_v<T, GameObject>) {
      return WriteObjectRef(v.Get(), ctx);
    } else {
      return WriteObjectRef(v ? v->gameObject() : nullptr, ctx);
    }
  }
};

template <class A>
struct FieldCodec<std::shared_ptr<A>> {
  static Status Read(const Json& j, std::shared_ptr<A>& v, TemplateReadContext& ctx) {
    if (j.is_null()) {
      v = nullptr;
      return {};
    }
    if (j.is_object() && j.contains("live") && j["live"].is_number_unsigned()) {
      const size_t index = j["live"].get<size_t>();
      if (index >= ctx.liveAssets.size()) return Error{"bad live asset index"};
      v = std::static_pointer_cast<A>(ctx.liveAssets[index]);
      return {};
    }
    if (!j.is_object() || !j.contains("asset") || !j["asset"].is_string()) return Error{"expected {\"asset\": path}"};
    if (!AssetLoaders::Has<A>()) return Error{"no loader for this asset type"};
    const std::string path = j["asset"].get<std::string>();
    v = AssetLoaders::Load<A>(path);
    if (!v) return Error{"asset not found: " + path};
    return {};
  }
  static Json Write(const std::shared_ptr<A>& v, TemplateWriteContext& ctx) {
    if (!v) return nullptr;
    ctx.liveAssets.push_back(v);
    return Json{{"live", ctx.liveAssets.size() - 1}};
  }
};

}  // namespace engine
