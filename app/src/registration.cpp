#include "app/src/registration.h"

#include "engine/core/component_registry.h"
#include "engine/tween/registration.h"

namespace brimful {

void RegisterAllComponents() {
  engine::RegisterCoreComponents();
  engine::RegisterTweenComponents();
}

}  // namespace brimful
