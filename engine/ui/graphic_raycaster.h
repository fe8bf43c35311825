#pragma once
// Lets the pointer hit the graphics of the canvas on its object (graphics whose nearest canvas it
// is). Graphics of a canvas without a raycaster never take pointer events.
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/event_data.h"

namespace engine {

class Canvas;
struct CanvasUnit;

class GraphicRaycaster : public Behaviour {
 public:
  Canvas* canvas() const;
  /// The camera that maps the canvas to the screen; nullptr for an overlay.
  Camera* eventCamera() const;
  /// This canvas's graphics under the point, the topmost first.
  void Raycast(glm::vec2 screenPoint, std::vector<RaycastResult>& results) const;

  /// Every raycaster's hits under the point, in the reverse of drawing order.
  static void RaycastAll(glm::vec2 screenPoint, std::vector<RaycastResult>& results);
  /// The enabled raycaster on a canvas's object, or nullptr.
  static GraphicRaycaster* Of(const Canvas* canvas);

  void Awake() override;

 private:
  static void RaycastUnits(const std::vector<CanvasUnit>& units, glm::vec2 screenPoint, const GraphicRaycaster* only,
                           std::vector<RaycastResult>& results);
};

}  // namespace engine
