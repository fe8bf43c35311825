#pragma once
// How a canvas maps to the screen: overlay canvases (no camera) live in screen space; camera
// canvases are projected by an orthographic camera.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Camera;

/// A ray into the world through a screen point.
struct ScreenRay {
  glm::vec3 origin{0};
  glm::vec3 direction{0, 0, 1};
};

/// From the camera through the screen point; straight along z in screen space without a camera.
ScreenRay ScreenPointToRay(const Camera* camera, glm::vec2 screenPoint);
glm::vec2 WorldToScreen(const Camera* camera, const glm::vec3& world);
/// The world point `planeDistance` in front of the camera under a screen point.
glm::vec3 ScreenToCanvasPlane(const Camera& camera, glm::vec2 screenPoint, float planeDistance);
/// World units one screen pixel spans.
float WorldUnitsPerPixel(const Camera& camera);

/// Local (x, y) of a flat UI element to screen pixels: origin plus two axis columns.
struct ScreenAffine {
  glm::vec2 origin{0}, axisX{1, 0}, axisY{0, 1};
  glm::vec2 Apply(float x, float y) const { return origin + axisX * x + axisY * y; }
  /// The mapping of a local-to-world matrix seen through `camera`.
  static ScreenAffine Of(const glm::mat4& localToWorld, const Camera* camera);
};

}  // namespace engine
