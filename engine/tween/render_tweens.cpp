/*
 * Builds tweens that read and write a renderer's colour or material properties through small
 * functions holding its pointer. A null renderer gives an empty Tween.
 */
#include "engine/tween/render_tweens.h"

#include "engine/render/sprite_renderer.h"
#include "engine/tween/target_tweens.h"

namespace engine {

// The raw pointers are safe: a tween stops, unstepped, once its renderer is destroyed.

Tween TweenColor(SpriteRenderer* r, const Color& to, float duration) {
  if (!r) return {};
  // SetTarget ties the tween to the renderer's life; without it the functions could use a dead
  // pointer.
  return TweenValue<Color>([r] { return r->color; }, [r](Color c) { r->color = c; }, to, duration).SetTarget(r);
}

Tween TweenFade(SpriteRenderer* r, float alpha, float duration) {
  if (!r) return {};
  // Calls the overload that takes a getter and a setter, not itself.
  return TweenFade([r] { return r->color; }, [r](Color c) { r->color = c; }, alpha, duration).SetTarget(r);
}

Tween TweenMaterialFloat(Renderer* r, std::string property, float to, float duration) {
  if (!r) return {};
  // The material is asked for at each read and write instead of being kept, and the property name
  // is copied because the tween outlives this call.
  return TweenValue<float>([r, property] { return r->material()->GetFloat(property); },
                           [r, property](float v) { r->material()->SetFloat(property, v); }, to, duration)
      .SetTarget(r);
}

Tween TweenMaterialColor(Renderer* r, std::string property, const Color& to, float duration) {
  if (!r) return {};
  return TweenValue<Color>([r, property] { return r->material()->GetColor(property); },
                           [r, property](Color c) { r->material()->SetColor(property, c); }, to, duration)
      .SetTarget(r);
}

}  // namespace engine
