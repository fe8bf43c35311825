/*
 * Converts between screen points, world points and a rect's local space. Hit tests run as a chain:
 * a ray through the screen point meets the rect's plane, the hit goes into local space, and the
 * local rectangle is checked there, so rotation and scale need no special handling. The plane step
 * can fail, and that result travels up as an empty optional or false.
 */
#include "engine/ui/rect_transform_utility.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/application.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/world_camera.h"

namespace engine {

std::optional<glm::vec3> RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                                                  glm::vec2 screenPoint,
                                                                                  const Camera* camera) {
  const ScreenRay ray = ScreenPointToRay(camera, screenPoint);
  const glm::vec3 normal = rect.rotation() * glm::vec3(0, 0, 1);
  const float facing = glm::dot(ray.direction, normal);
  // A ray almost parallel to the plane has no usable intersection, and the division below would
  // blow up.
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
  // Uses the rectangle's centre, because the transform's position is the pivot and the two differ
  // unless the pivot is 0.5.
  return engine::WorldToScreen(camera, rect.TransformPoint(glm::vec3(rect.rect().center(), 0)));
}

// Expects anchors stretched over a parent that fills the screen, since the offsets are measured
// from the anchors. On a 1000 by 2000 screen with a safe area from y 100 to 1900 and a factor of
// 2, the offsets become (0, 50) and (0, -50).
void RectTransformUtility::FitToSafeArea(RectTransform& rect, float canvasScaleFactor) {
  if (canvasScaleFactor <= 0) return;
  const ScreenRect safe = Screen::safeArea();
  const glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  rect.SetOffsetMin(glm::vec2(safe.x, safe.y) / canvasScaleFactor);
  rect.SetOffsetMax((glm::vec2(safe.x + safe.width, safe.y + safe.height) - screen) / canvasScaleFactor);
}

}  // namespace engine
