/*
 * Computes the screen bounds of a rect transform and filters raycasts by its rectangle. The bounds
 * are axis-aligned, so for a rotated rect they are larger than the rect, while the raycast test
 * uses the rect itself.
 */
#include "engine/ui/rect_mask_2d.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/world_camera.h"

namespace engine {

Rect ScreenBoundsOf(const Transform& transform, const Camera* camera) {
  const auto* rt = dynamic_cast<const RectTransform*>(&transform);
  if (!rt) return {};
  // Starts inverted, so the first corner replaces both limits.
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (const glm::vec3& corner : rt->GetWorldCorners()) {
    const glm::vec2 s = WorldToScreen(camera, corner);
    lo = glm::min(lo, s);
    hi = glm::max(hi, s);
  }
  return RectFromMinMax(lo, hi);
}

Rect RectMask2D::ScreenRect(const Camera* camera) const { return ScreenBoundsOf(*transform(), camera); }

bool RectMask2D::IsRaycastLocationValid(glm::vec2 screenPoint, const Camera* eventCamera) const {
  if (!isActiveAndEnabled()) return true;
  const auto* rt = dynamic_cast<const RectTransform*>(transform());
  return !rt || RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPoint, eventCamera);
}

}  // namespace engine
