/*
 * Walks each active root canvas depth first and flattens its graphics into units, which are then
 * sorted by sort order. Alpha, clip and nearest canvas are handed down by value, so a change in
 * one branch does not reach its siblings. A nested canvas that overrides sorting opens a unit of
 * its own and takes its subtree out of the enclosing one. The sort is stable, so units with equal
 * orders stay in the order they were visited.
 */
#include "engine/ui/canvas_draw_order.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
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
  Canvas* canvas = nullptr;  // the nearest enabled canvas
};

class Collector {
 public:
  explicit Collector(std::vector<CanvasUnit>& units) : units_(units), frame_(Time::frameCount()) {}

  void AddUnit(Canvas& canvas, Inherited inherited) {
    if (used_ == units_.size()) units_.emplace_back();
    // Visit gets the index and not the reference, because a nested unit may grow the vector and
    // move its elements.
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
    // One pass over the components, one cast each for the common case of a graphic.
    const size_t firstGraphic = graphics_.size();
    Camera* camera = units_[unitIndex].camera;
    // Kept apart from state.clip because a mask cuts its descendants, not the graphics on its own
    // object.
    std::optional<Rect> childClip = state.clip;
    bool hideOwnGraphic = false;
    const auto& components = go.components();
    for (size_t i = 1; i < components.size(); ++i) {  // 0 is the transform
      Component* c = components[i].get();
      if (c->IsDestroying()) continue;
      if (auto* g = dynamic_cast<Graphic*>(c)) {
        if (g->enabled()) graphics_.push_back(g);
      } else if (auto* canvas = dynamic_cast<Canvas*>(c)) {
        if (!canvas->isActiveAndEnabled()) continue;
        // unitRoot is true only for the object AddUnit started on; without that test the same
        // canvas would open a unit again without end.
        if (!unitRoot && canvas->overrideSorting) {
          // Graphics found so far belong to the new unit, whose own visit collects them again.
          // That unit starts without a clip, so masks above do not cut it.
          graphics_.resize(firstGraphic);
          AddUnit(*canvas, {state.alpha, std::nullopt, canvas});
          return;
        }
        state.canvas = canvas;
      } else if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
        // A group of 0.5 below another of 0.5 gives 0.25, or 0.5 if it ignores its parents.
        if (group->enabled()) state.alpha = group->ignoreParentGroups() ? group->alpha() : state.alpha * group->alpha();
      } else if (auto* mask = dynamic_cast<Mask*>(c); mask || dynamic_cast<RectMask2D*>(c)) {
        if (!static_cast<Behaviour*>(c)->enabled()) continue;
        const Rect bounds = ScreenBoundsOf(t, camera);
        childClip = childClip ? IntersectRects(*childClip, bounds) : bounds;
        if (mask && !mask->showMaskGraphic) hideOwnGraphic = true;
      }
    }
    // Items are made after the component loop, so a group or mask listed behind a graphic still
    // affects it. They are added before the children, which therefore draw on top.
    for (size_t i = firstGraphic; i < graphics_.size(); ++i) {
      Graphic* g = graphics_[i];
      g->CacheCanvas(state.canvas, frame_);
      const auto* maskable = dynamic_cast<const MaskableGraphic*>(g);
      const bool clipped = maskable && maskable->maskable;
      units_[unitIndex].items.push_back({g, state.alpha, clipped ? state.clip : std::nullopt, !hideOwnGraphic});
    }
    graphics_.resize(firstGraphic);
    state.clip = childClip;
    for (Transform* child : t.children()) Visit(*child, state, unitIndex, false);
  }

  std::vector<CanvasUnit>& units_;
  std::vector<Graphic*> graphics_;  // the current object's graphics, on a shared stack
  int frame_;
  size_t used_ = 0;
};

}  // namespace

void CollectCanvasUnits(std::vector<CanvasUnit>& units) {
  Collector collector(units);
  // Roots in a stable order: the hierarchy of their scene roots, as enabled.
  for (Canvas* canvas : Canvas::All()) {
    if (!canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
    // Groups above the root are folded in here; one on the canvas object itself is applied by
    // Visit.
    collector.AddUnit(*canvas, {CanvasGroup::AlphaOf(canvas->transform()->parent()), std::nullopt, canvas});
  }
  // Drops units left over from an earlier call that needed more of them.
  units.resize(collector.used());
  std::stable_sort(units.begin(), units.end(), [](const CanvasUnit& a, const CanvasUnit& b) { return a.order < b.order; });
}

}  // namespace engine
