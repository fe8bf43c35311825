/*
 * Merges what the layout elements on one object report into a single value per property, and
 * decides which components count. The size getters differ only in the property they pass to the
 * shared search and fall back to 0.
 */
#include "engine/ui/layout_utility.h"

#include <algorithm>
#include <climits>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

bool LayoutUtility::TakesPart(const Component& c) {
  if (c.IsDestroying()) return false;
  const auto* b = dynamic_cast<const Behaviour*>(&c);
  return !b || b->isActiveAndEnabled();
}

// Elements of priority 0 reporting 50 and 80 give 80. Add one of priority 1: reporting 30 it wins
// with 30, reporting -1 it leaves the 80 standing.
float LayoutUtility::GetLayoutProperty(const RectTransform& rect,
                                       const std::function<float(const ILayoutElement&)>& property, float fallback) {
  float value = fallback;
  int best = INT_MIN;
  for (const auto& c : rect.gameObject()->components()) {
    const auto* element = dynamic_cast<const ILayoutElement*>(c.get());
    if (!element || !TakesPart(*c)) continue;
    const int priority = element->layoutPriority();
    if (priority < best) continue;
    const float v = property(*element);
    // Skipped before best is raised, so a high priority without an opinion does not shut out lower
    // ones.
    if (v < 0) continue;
    if (priority > best) {
      value = v;
      best = priority;
    } else {
      value = std::max(value, v);
    }
  }
  return value;
}

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
  return GetLayoutProperty(rect, [axis](const ILayoutElement& e) { return axis == 0 ? e.minWidth() : e.minHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
  const float preferred = GetLayoutProperty(
      rect, [axis](const ILayoutElement& e) { return axis == 0 ? e.preferredWidth() : e.preferredHeight(); }, 0);
  // A minimum of 60 with a preferred size of 40 yields 60, so callers can rely on preferred never
  // being below minimum.
  return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
  return GetLayoutProperty(
      rect, [axis](const ILayoutElement& e) { return axis == 0 ? e.flexibleWidth() : e.flexibleHeight(); }, 0);
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
  for (const auto& c : rect.gameObject()->components()) {
    const auto* ignorer = dynamic_cast<const ILayoutIgnorer*>(c.get());
    if (ignorer && TakesPart(*c) && ignorer->ignoreLayout()) return true;
  }
  return false;
}

}  // namespace engine
