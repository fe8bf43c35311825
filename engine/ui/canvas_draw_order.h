#pragma once
// The drawing order of all UI: canvas units (root canvases and nested canvases that override
// sorting) sorted by sort order, ties in hierarchy order, and each unit's graphics in hierarchy
// order. Drawing walks it forwards, raycasts backwards. Each graphic carries what its ancestors
// impose: the alpha of canvas groups and the clip of masks.
#include <optional>
#include <vector>

#include "engine/ui/rect_math.h"

namespace engine {

class Camera;
class Canvas;
class Graphic;

/// One graphic in drawing order, with the alpha and clip its ancestors impose.
struct UiDrawItem {
  Graphic* graphic = nullptr;
  float alpha = 1;
  std::optional<Rect> clip;  // screen pixels
  /// False for the graphic of a mask that hides it; it still takes raycasts.
  bool visible = true;
};

/// A canvas that sorts on its own: its camera, sort order and graphics in drawing order.
struct CanvasUnit {
  Canvas* canvas = nullptr;
  Camera* camera = nullptr;
  int order = 0;
  std::vector<UiDrawItem> items;
};

/// Refills `units` (reusing their storage).
void CollectCanvasUnits(std::vector<CanvasUnit>& units);

}  // namespace engine
