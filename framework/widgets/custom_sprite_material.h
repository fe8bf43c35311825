#pragma once
// Gives the image beside it its own copy of its material when created, so a custom sprite shader
// can be told the sprite's texture rectangle ("_uvScope") without touching the shared material.
#include <memory>

#include "engine/core/component.h"

namespace engine {
class Material;
}

/// Gives the image beside it a material of its own (see the file's head).
class CustomSpriteMaterial : public engine::Behaviour {
 public:
  /// The image's own copy of its material; null when the object has no image.
  std::shared_ptr<engine::Material> material;

  /// Sets "_uvScope" on the copy to the image sprite's outer texture rectangle.
  void UpdateMaterial();

  void Awake() override;
};
