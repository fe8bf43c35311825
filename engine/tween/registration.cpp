/*
 * Makes the Animation component and its clips known to templates, and sprite renderers' colour
 * known to clips.
 */
#include "engine/tween/registration.h"

#include "engine/core/component_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/animation.h"
#include "engine/tween/color_targets.h"

namespace engine {

void RegisterTweenComponents() {
  ComponentRegistry::Register<Animation>("Animation").Field("clips", &Animation::clips);
  // The renderer's colour is a plain field, so the form with two functions is used.
  ColorTargets::Register<SpriteRenderer>([](const SpriteRenderer& r) { return r.color; },
                                         [](SpriteRenderer& r, const Color& c) { r.color = c; });
}

}  // namespace engine
