#pragma once
// Small extension operations on scene objects.
#include "engine/core/game_object.h"

namespace Extend {

/// Sets the object's active flag; nothing for a missing object.
inline void SetUIActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace Extend
