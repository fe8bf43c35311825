#pragma once
// Clips the maskable graphics below it to its rectangle, and refuses raycasts outside it.
#include "engine/core/component.h"
#include "engine/ui/raycast_filter.h"
#include "engine/ui/rect_math.h"

namespace engine {

class RectMask2D : public Behaviour, public ICanvasRaycastFilter {
 public:
  bool IsRaycastLocationValid(glm::vec2 screenPoint, const Camera* eventCamera) const override;
  /// Its rectangle on the screen (the bounds of its corners), in pixels.
  Rect ScreenRect(const Camera* camera) const;
};

/// The screen bounds of an object's rect transform; a zero rect when it has none.
Rect ScreenBoundsOf(const Transform& transform, const Camera* camera);

}  // namespace engine
