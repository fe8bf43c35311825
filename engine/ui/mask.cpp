/*
 * Accepts raycasts only inside the mask's rectangle, but lets every point through while the mask
 * is inactive or has no rect transform.
 */
#include "engine/ui/mask.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

bool Mask::IsRaycastLocationValid(glm::vec2 screenPoint, const Camera* eventCamera) const {
  if (!isActiveAndEnabled()) return true;
  const auto* rt = dynamic_cast<const RectTransform*>(transform());
  return !rt || RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPoint, eventCamera);
}

}  // namespace engine
