#include "app/src/registration.h"

#include "engine/core/component_registry.h"

namespace brimful {

void RegisterAllComponents() { engine::RegisterCoreComponents(); }

}  // namespace brimful
