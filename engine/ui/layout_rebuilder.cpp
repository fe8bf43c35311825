/*
 * Walks a subtree of rect transforms four times to lay it out. Each axis first gathers sizes from
 * the leaves up, then lets controllers apply sizes and positions from the root down. The two walks
 * share no state of their own; results pass between them through the components.
 */
#include "engine/ui/layout_rebuilder.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// Matches by interface, so one component can turn up both as an element and as a controller.
template <class I>
std::vector<I*> Enabled(const RectTransform& rect) {
  std::vector<I*> found;
  for (const auto& c : rect.gameObject()->components()) {
    if (auto* i = dynamic_cast<I*>(c.get()); i && LayoutUtility::TakesPart(*c)) found.push_back(i);
  }
  return found;
}

// Visits children before the object's own elements, because a group's totals may be built from
// what its children report. An object without enabled elements ends the descent on that branch.
template <class Fn>
void Calculate(RectTransform& rect, Fn&& calculate) {
  if (!rect.gameObject()->activeInHierarchy()) return;
  const std::vector<ILayoutElement*> elements = Enabled<ILayoutElement>(rect);
  // Subtrees without elements have nothing to report.
  if (elements.empty()) return;
  for (Transform* child : rect.children()) {
    if (auto* rt = dynamic_cast<RectTransform*>(child)) Calculate(*rt, calculate);
  }
  for (ILayoutElement* e : elements) calculate(*e);
}

// Handles the object before its children, since their rects may depend on the size it has just
// been given. A branch ends at the first object without an enabled controller.
template <class Fn>
void Control(RectTransform& rect, Fn&& control) {
  if (!rect.gameObject()->activeInHierarchy()) return;
  const std::vector<ILayoutController*> controllers = Enabled<ILayoutController>(rect);
  if (controllers.empty()) return;
  // A fitter sizes the object before its group arranges the children inside it.
  for (ILayoutController* c : controllers) {
    if (dynamic_cast<ILayoutSelfController*>(c)) control(*c);
  }
  for (ILayoutController* c : controllers) {
    if (!dynamic_cast<ILayoutSelfController*>(c)) control(*c);
  }
  for (Transform* child : rect.children()) {
    if (auto* rt = dynamic_cast<RectTransform*>(child)) Control(*rt, control);
  }
}

}  // namespace

bool LayoutRebuilder::HasController(const RectTransform& rect) {
  const auto& components = rect.gameObject()->components();
  for (size_t i = 1; i < components.size(); ++i) {  // 0 is the transform
    if (dynamic_cast<const ILayoutController*>(components[i].get()) && LayoutUtility::TakesPart(*components[i])) return true;
  }
  return false;
}

// The order matters: vertical inputs are calculated only after the widths are applied, so an
// element whose height depends on its width reads the final one.
void LayoutRebuilder::Rebuild(RectTransform& root) {
  Calculate(root, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
  Control(root, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
  Calculate(root, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
  Control(root, [](ILayoutController& c) { c.SetLayoutVertical(); });
}

}  // namespace engine
