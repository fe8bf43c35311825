#pragma once
// Components above a graphic that may refuse a raycast at a point (masks outside their rect,
// canvas groups that block no raycasts).
#include <glm/vec2.hpp>

namespace engine {

class Camera;

class ICanvasRaycastFilter {
 public:
  virtual ~ICanvasRaycastFilter() = default;
  virtual bool IsRaycastLocationValid(glm::vec2 screenPoint, const Camera* eventCamera) const = 0;
};

}  // namespace engine
