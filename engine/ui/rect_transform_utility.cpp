#include "engine/ui/rect_transform_utility.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/ui/rect_transform.h"
#include "engine/ui/world_camera.h"

namespace engine {

std::optional<glm::vec3> RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                                                  glm::vec2 screenPoint,
                                                                                  const Camera* camera) {
  const ScreenRay ray = ScreenPointToRay(camera, screenPoint);
  const glm::vec3 normal = rect.rotation() * glm::vec3(0, 0, 1);
  const float facing = glm::dot(ray.direction, normal);
  if (std::abs(facing) < 1e-6f) return std::nullopt;
  const float t = glm::dot(rect.position() - ray.origin, normal) / facing;
  return ray.origin + ray.direction * t;
}

std::optional<glm::vec2> RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                                  glm::vec2 screenPoint,
                                                                                  const Camera* camera) {
  std::optional<glm::vec3> world = ScreenPointToWorldPointInRectangle(rect, screenPoint, camera);
  if (!world) return std::nullopt;
  return glm::vec2(rect.InverseTransformPoint(*world));
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint,
                                                        const Camera* camera) {
  std::optional<glm::vec2> local = ScreenPointToLocalPointInRectangle(rect, screenPoint, camera);
  return local && rect.rect().Contains(*local);
}

glm::vec2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const glm::vec3& world) {
  return engine::WorldToScreen(camera, world);
}

glm::vec2 RectTransformUtility::CenterOnScreen(const RectTransform& rect, const Camera* camera) {
  return engine::WorldToScreen(camera, rect.TransformPoint(glm::vec3(rect.rect().center(), 0)));
}

}  // namespace engine
