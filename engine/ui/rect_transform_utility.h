#pragma once
// Conversions between screen pixels (y up) and UI rectangles. A null camera means an overlay
// canvas, whose world space is screen space.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

namespace engine {

class Camera;
class RectTransform;

class RectTransformUtility {
 public:
  /// The point of the rect's plane under a screen point, in the rect's local space (relative to
  /// its pivot); nullopt when the plane is seen edge-on.
  static std::optional<glm::vec2> ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                                                     const Camera* camera);
  /// The same point in world space.
  static std::optional<glm::vec3> ScreenPointToWorldPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                                                     const Camera* camera);
  static bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint, const Camera* camera);
  static glm::vec2 WorldToScreenPoint(const Camera* camera, const glm::vec3& world);
  /// The screen position of the rect's centre.
  static glm::vec2 CenterOnScreen(const RectTransform& rect, const Camera* camera);
  /// Insets a rect that stretches over the screen so it covers only the safe area
  /// (Screen::safeArea): offsets are the safe area's margins in canvas units.
  static void FitToSafeArea(RectTransform& rect, float canvasScaleFactor);
};

}  // namespace engine
