#include "engine/ui/canvas_draw_order.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_mask_2d.h"

namespace engine {
namespace {

struct Inherited {
  float alpha = 1;
  std::optional<Rect> clip;
};

class Collector {
 public:
  explicit Collector(std::vector<CanvasUnit>& units) : units_(units) {}

  void AddUnit(Canvas& canvas, Inherited inherited) {
    if (used_ == units_.size()) units_.emplace_back();
    const size_t index = used_++;
    CanvasUnit& unit = units_[index];
    unit.canvas = &canvas;
    unit.camera = canvas.eventCamera();
    unit.order = canvas.sortingOrder();
    unit.items.clear();
    Visit(*canvas.transform(), inherited, index, true);
  }

  size_t used() const { return used_; }

 private:
  void Visit(Transform& t, Inherited state, size_t unitIndex, bool unitRoot) {
    GameObject& go = *t.gameObject();
    if (!go.activeInHierarchy() || go.IsDestroying()) return;
    if (!unitRoot) {
      for (Canvas* nested : go.GetComponents<Canvas>()) {
        if (nested->isActiveAndEnabled() && nested->overrideSorting) {
          AddUnit(*nested, {state.alpha, std::nullopt});
          return;
        }
      }
    }
    Camera* camera = units_[unitIndex].camera;
    for (const CanvasGroup* group : go.GetComponents<CanvasGroup>()) {
      if (!group->enabled()) continue;
      state.alpha = group->ignoreParentGroups() ? group->alpha() : state.alpha * group->alpha();
    }
    std::optional<Rect> childClip = state.clip;
    bool hideOwnGraphic = false;
    for (const auto& c : go.components()) {
      const auto* b = dynamic_cast<const Behaviour*>(c.get());
      if (!b || !b->enabled() || c->IsDestroying()) continue;
      const auto* mask = dynamic_cast<const Mask*>(b);
      if (!mask && !dynamic_cast<const RectMask2D*>(b)) continue;
      const Rect bounds = ScreenBoundsOf(t, camera);
      childClip = childClip ? IntersectRects(*childClip, bounds) : bounds;
      if (mask && !mask->showMaskGraphic) hideOwnGraphic = true;
    }
    for (Graphic* g : go.GetComponents<Graphic>()) {
      if (!g->enabled()) continue;
      const auto* maskable = dynamic_cast<const MaskableGraphic*>(g);
      const bool clipped = maskable && maskable->maskable;
      units_[unitIndex].items.push_back({g, state.alpha, clipped ? state.clip : std::nullopt, !hideOwnGraphic});
    }
    state.clip = childClip;
    for (Transform* child : t.children()) Visit(*child, state, unitIndex, false);
  }

  std::vector<CanvasUnit>& units_;
  size_t used_ = 0;
};

}  // namespace

void CollectCanvasUnits(std::vector<CanvasUnit>& units) {
  Collector collector(units);
  // Roots in a stable order: the hierarchy of their scene roots, as enabled.
  for (Canvas* canvas : Canvas::All()) {
    if (!canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
    collector.AddUnit(*canvas, {CanvasGroup::AlphaOf(canvas->transform()->parent()), std::nullopt});
  }
  units.resize(collector.used());
  std::stable_sort(units.begin(), units.end(), [](const CanvasUnit& a, const CanvasUnit& b) { return a.order < b.order; });
}

}  // namespace engine
