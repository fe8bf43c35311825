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

struct ColorAccess {
  std::function<Color()> get;
  std::function<void(Color)> set;
};

class ColorTargets {
 public:
  template <Colored T>
  static void Register() {
    Add(typeid(T), [](Component* c) -> std::optional<ColorAccess> {
      T* typed = dynamic_cast<T*>(c);
      if (!typed) return std::nullopt;
      return ColorAccess{[typed] { return Color(typed->color()); }, [typed](Color v) { typed->SetColor(v); }};
    });
  }
  /// The colour of the first component of `object` whose type is registered, or nullopt.
  static std::optional<ColorAccess> Find(const GameObject& object);

 private:
  using Probe = std::function<std::optional<ColorAccess>(Component*)>;
  static void Add(std::type_index type, Probe probe);
  static std::vector<std::pair<std::type_index, Probe>>& Probes();
};

}  // namespace engine
