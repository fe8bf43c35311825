/*
 * Converts between screen and world points for canvases, where a null camera means that world
 * units are already screen pixels and x and y pass straight through.
 */
#include "engine/ui/world_camera.h"

#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace engine {

ScreenRay ScreenPointToRay(const Camera* camera, glm::vec2 screenPoint) {
  if (!camera) return {glm::vec3(screenPoint, 0), glm::vec3(0, 0, 1)};
  return {camera->ScreenToWorldPoint(glm::vec3(screenPoint, 0)), camera->transform()->TransformDirection({0, 0, 1})};
}

glm::vec2 WorldToScreen(const Camera* camera, const glm::vec3& world) {
  if (!camera) return glm::vec2(world);
  return glm::vec2(camera->WorldToScreenPoint(world));
}

glm::vec3 ScreenToCanvasPlane(const Camera& camera, glm::vec2 screenPoint, float planeDistance) {
  return camera.ScreenToWorldPoint(glm::vec3(screenPoint, planeDistance));
}

float WorldUnitsPerPixel(const Camera& camera) {
  const float h = camera.pixelHeight();
  // The visible height is twice orthographicSize, so a size of 5 over 1000 pixels gives 0.01; a
  // height of 0 gives 1 instead of a division by zero.
  return h > 0 ? 2 * camera.orthographicSize / h : 1.f;
}

ScreenAffine ScreenAffine::Of(const glm::mat4& m, const Camera* camera) {
  const glm::vec3 o(m[3]);
  if (!camera) return {glm::vec2(o), glm::vec2(m[0]), glm::vec2(m[1])};
  const CameraView view = camera->View();
  const glm::vec2 s0 = view.ToScreen(o);
  // Subtracting s0 leaves each axis as a pure direction, free of the origin's offset.
  return {s0, view.ToScreen(o + glm::vec3(m[0])) - s0, view.ToScreen(o + glm::vec3(m[1])) - s0};
}

}  // namespace engine
