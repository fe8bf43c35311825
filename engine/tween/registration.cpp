#include "engine/tween/registration.h"

#include "engine/core/component_registry.h"
#include "engine/tween/animation.h"

namespace engine {

void RegisterTweenComponents() { ComponentRegistry::Register<Animation>("Animation").Field("clips", &Animation::clips); }

}  // namespace engine
