/*
 * Fades alpha through a colour's accessors, rereading the colour at each step so that changes made
 * meanwhile to its other channels survive.
 */
#include "engine/tween/target_tweens.h"

namespace engine {

Tween TweenFade(std::function<Color()> get, std::function<void(Color)> set, float alpha, float duration) {
  if (!get || !set) return {};
  return TweenValue<float>([get] { return get().a; },
                           [get, set](float a) {
                             Color c = get();
                             c.a = a;
                             set(c);
                           },
                           alpha, duration);
}

}  // namespace engine
