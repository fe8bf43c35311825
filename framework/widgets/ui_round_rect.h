#pragma once
// Rounds the corners of the image beside it. On first use the image gets its own material of the
// "UI/RoundRect" shader, which is given the sprite's texture rectangle and the radius whenever
// the component is enabled, the sprite is set through it, or UpdateMaterial is called.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

class UIRoundRect : public engine::Behaviour {
 public:
  /// The corner radius as a share of the sprite's shorter side ("_RADIUSBUCE").
  float radius = 0.12f;

  /// The image on this object, given its round-corner material on first use; null without one.
  engine::Image* image();
  /// Sets the image's sprite, then UpdateMaterial.
  void SetSprite(std::shared_ptr<engine::Sprite> sprite);
  /// Gives the material the sprite's texture rectangle ("_uvScope") and the radius.
  void UpdateMaterial();

  void OnEnable() override { UpdateMaterial(); }

 private:
  engine::Ref<engine::Image> _image;
};
