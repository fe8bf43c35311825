#pragma once
// Which component types carry a colour that animation clips may drive. Modules register their
// coloured types (sprite renderers, UI graphics) once at start-up; a clip's colour track then drives
// the first such component on its object.
#include <functional>
#include <optional>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/tween/target_tweens.h"

namespace engine {

/// Reads and writes the colour of one component.
struct ColorAccess {
  std::function<Color()> get;
  std::function<void(Color)> set;
};

class ColorTargets {
 public:
  /// A type whose colour is read and written through two functions.
  template <class T>
  static void Register(Color (*get)(const T&), void (*set)(T&, const Color&)) {
    Add(typeid(T), [get, set](Component* c) -> std::optional<ColorAccess> {
      T* typed = dynamic_cast<T*>(c);
      if (!typed) return std::nullopt;
      return ColorAccess{[typed, get] { return get(*typed); }, [typed, set](Color v) { set(*typed, v); }};
    });
  }
  /// A type with color() and SetColor().
  template <Colored T>
  static void Register() {
    Register<T>([](const T& t) { return Color(t.color()); }, [](T& t, const Color& c) { t.SetColor(c); });
  }
  /// The colour of the first component of `object` whose type is registered, or nullopt.
  static std::optional<ColorAccess> Find(const GameObject& object);

 private:
  using Probe = std::function<std::optional<ColorAccess>(Component*)>;
  static void Add(std::type_index type, Probe probe);
  static std::vector<std::pair<std::type_index, Probe>>& Probes();
};

}  // namespace engine
