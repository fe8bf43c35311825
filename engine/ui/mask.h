#pragma once
// Clips the maskable graphics below it to its rectangle (the renderer has no stencil, so the
// clip is the rectangle's screen bounds, not the shape of the mask's picture); the graphic on the
// mask's own object draws only with showMaskGraphic. Refuses raycasts outside its rectangle.
#include "engine/core/component.h"
#include "engine/ui/raycast_filter.h"

namespace engine {

class Mask : public Behaviour, public ICanvasRaycastFilter {
 public:
  bool showMaskGraphic = true;

  bool IsRaycastLocationValid(glm::vec2 screenPoint, const Camera* eventCamera) const override;
};

}  // namespace engine
