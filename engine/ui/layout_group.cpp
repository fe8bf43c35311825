/*
 * Collects the children a layout group arranges, keeps the totals it reports per axis, and
 * converts alignment and padding into child positions. A group refreshes the child list in the
 * horizontal pass, stores its totals, then finds a start offset and places the children from it.
 * Index 0 is horizontal and 1 vertical throughout.
 */
#include "engine/ui/layout_group.h"

#include "engine/core/game_object.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* LayoutGroup::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

void LayoutGroup::CalculateLayoutInputHorizontal() {
  rectChildren_.clear();
  for (Transform* child : transform()->children()) {
    auto* rt = dynamic_cast<RectTransform*>(child);
    if (!rt || !rt->gameObject()->activeInHierarchy() || rt->gameObject()->IsDestroying()) continue;
    // An ignored child keeps its own rect, since it never enters the list.
    if (LayoutUtility::IgnoresLayout(*rt)) continue;
    rectChildren_.push_back(rt);
  }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
  totalMin_[axis] = totalMin;
  totalPreferred_[axis] = totalPreferred;
  totalFlexible_[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  return axis == 0 ? HorizontalFraction(childAlignment) : VerticalFractionFromTop(childAlignment);
}

// Splits the space left after content and padding by the alignment fraction. With 200 available,
// 10 of padding on either side and 100 required, the surplus is 80, so a fraction of 0.5 starts at
// 10 + 40 = 50. Content larger than the rect makes the surplus negative.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  const float padded = requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  const RectTransform* rt = rectTransform();
  const float available = rt ? RectSize(rt->rect())[axis] : 0;
  const float surplus = available - padded;
  return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
  SetChildAlongAxis(child, axis, pos, child.sizeDelta()[axis]);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
  const auto edge = axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top;
  // Skip unchanged values: a rect that is re-set every frame would re-layout its subtree.
  const float anchor = axis == 0 ? 0.f : 1.f;
  // Must mirror the formula in SetInsetAndSizeFromParentEdge, or the comparison below never
  // matches. From the top, pos 10, size 40 and pivot 0.5 give -10 - 20 = -30.
  const float wantedPos = axis == 0 ? pos + size * child.pivot()[axis] : -pos - size * (1 - child.pivot()[axis]);
  if (child.anchorMin()[axis] == anchor && child.anchorMax()[axis] == anchor && child.sizeDelta()[axis] == size &&
      child.anchoredPosition()[axis] == wantedPos) {
    return;
  }
  child.SetInsetAndSizeFromParentEdge(edge, pos, size);
}

}  // namespace engine
