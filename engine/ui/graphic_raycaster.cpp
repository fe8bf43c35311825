/*
 * Finds the graphics under a screen point, using the canvas units gathered by CollectCanvasUnits.
 * Both Raycast and RaycastAll go through RaycastUnits, the first keeping only hits that belong to
 * this raycaster.
 */
#include "engine/ui/graphic_raycaster.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_draw_order.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/ui_system.h"

namespace engine {

void GraphicRaycaster::Awake() { UiSystem::EnsureInstalled(); }

Canvas* GraphicRaycaster::canvas() const { return GetComponent<Canvas>(); }

Camera* GraphicRaycaster::eventCamera() const {
  const Canvas* c = canvas();
  return c ? c->eventCamera() : nullptr;
}

GraphicRaycaster* GraphicRaycaster::Of(const Canvas* canvas) {
  if (!canvas) return nullptr;
  for (GraphicRaycaster* r : canvas->gameObject()->GetComponents<GraphicRaycaster>()) {
    if (r->isActiveAndEnabled()) return r;
  }
  return nullptr;
}

void GraphicRaycaster::RaycastUnits(const std::vector<CanvasUnit>& units, glm::vec2 screenPoint,
                                    const GraphicRaycaster* only, std::vector<RaycastResult>& results) {
  // Units and their items are walked backwards, so what comes last in them is reported first.
  for (auto unit = units.rbegin(); unit != units.rend(); ++unit) {
    // The index is signed so that counting down can pass zero; an empty unit starts at -1 and is
    // skipped.
    for (int depth = static_cast<int>(unit->items.size()) - 1; depth >= 0; --depth) {
      Graphic* g = unit->items[static_cast<size_t>(depth)].graphic;
      if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
      // Only the graphic's nearest enabled canvas is asked, so a nested canvas without an enabled
      // raycaster gets no hits even if its parent canvas has one.
      GraphicRaycaster* raycaster = Of(g->canvas());
      if (!raycaster || (only && raycaster != only)) continue;
      const RectTransform* rt = g->rectTransform();
      // The rectangle test comes before Raycast, which has to walk the hierarchy.
      if (!rt || !RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPoint, unit->camera)) continue;
      if (!g->Raycast(screenPoint, unit->camera)) continue;
      RaycastResult hit;
      hit.gameObject = g->gameObject();
      hit.module = raycaster;
      // An index within its unit, so depths of different units say nothing about each other.
      hit.depth = depth;
      hit.sortingOrder = unit->order;
      hit.screenPosition = screenPoint;
      // Hits are appended and the list is never cleared here; that is up to the caller.
      results.push_back(hit);
    }
  }
}

void GraphicRaycaster::Raycast(glm::vec2 screenPoint, std::vector<RaycastResult>& results) const {
  std::vector<CanvasUnit> units;
  CollectCanvasUnits(units);
  RaycastUnits(units, screenPoint, this, results);
}

void GraphicRaycaster::RaycastAll(glm::vec2 screenPoint, std::vector<RaycastResult>& results) {
  // Static so that its storage is reused between calls.
  static std::vector<CanvasUnit> units;
  CollectCanvasUnits(units);
  RaycastUnits(units, screenPoint, nullptr, results);
}

}  // namespace engine
