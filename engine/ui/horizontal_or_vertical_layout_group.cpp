/*
 * Measures and places children in a line, with one shared routine for each step and a flag telling
 * rows from columns. CalcAlongAxis adds the children up along the main axis or takes the largest
 * across it, and stores the totals for that axis. SetChildrenAlongAxis then reads those totals to
 * divide the actual size, so measuring an axis has to come before placing it. Both steps get child
 * sizes from GetChildSizes with the same settings, which keeps the totals and the placed sizes in
 * agreement.
 */
#include "engine/ui/horizontal_or_vertical_layout_group.h"

#include <algorithm>

#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, true);
}

// A child whose size the group doesn't control counts with its current sizeDelta as both minimum
// and preferred size, so it never shrinks or grows by itself. Forced expansion raises flexibility
// to at least 1 in either case, which gives such a child a larger slot to be aligned in.
HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child,
                                                                                         int axis, bool controlSize,
                                                                                         bool forceExpand) const {
  ChildSizes s{};
  if (controlSize) {
    s.min = LayoutUtility::GetMinSize(child, axis);
    s.preferred = LayoutUtility::GetPreferredSize(child, axis);
    s.flexible = LayoutUtility::GetFlexibleSize(child, axis);
  } else {
    s.min = s.preferred = child.sizeDelta()[axis];
    s.flexible = 0;
  }
  if (forceExpand) s.flexible = std::max(s.flexible, 1.f);
  return s;
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  const float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
  // True when the axis being handled is not the one children are lined up on: a column (true) on
  // axis 0 (false) is across.
  const bool acrossMainAxis = isVertical != (axis == 1);
  for (const RectTransform* child : rectChildren()) {
    const ChildSizes s = GetChildSizes(*child, axis, controlSize, forceExpand);
    if (acrossMainAxis) {
      totalMin = std::max(s.min + combinedPadding, totalMin);
      totalPreferred = std::max(s.preferred + combinedPadding, totalPreferred);
      totalFlexible = std::max(s.flexible, totalFlexible);
    } else {
      totalMin += s.min + spacing;
      totalPreferred += s.preferred + spacing;
      totalFlexible += s.flexible;
    }
  }
  // The loop added a gap after each child, so the one after the last is taken off again. An empty
  // group has none to remove.
  if (!acrossMainAxis && !rectChildren().empty()) {
    totalMin -= spacing;
    totalPreferred -= spacing;
  }
  SetLayoutInputForAxis(totalMin, std::max(totalMin, totalPreferred), totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  const RectTransform* self = rectTransform();
  if (!self) return;
  const float size = RectSize(self->rect())[axis];
  const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  const float alignment = GetAlignmentOnAxis(axis);
  const float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  const bool acrossMainAxis = isVertical != (axis == 1);

  if (acrossMainAxis) {
    const float inner = size - combinedPadding;
    for (RectTransform* child : rectChildren()) {
      const ChildSizes s = GetChildSizes(*child, axis, controlSize, forceExpand);
      // A rigid child stops at its preferred size and a flexible one may fill the inner size. With
      // inner 80, minimum 20 and preferred 50 the result is 50, or 80 if flexible. Taking the
      // maximum with s.min keeps the upper limit from falling below the lower one.
      const float required = std::clamp(inner, s.min, s.flexible > 0 ? std::max(s.min, size) : std::max(s.min, s.preferred));
      const float start = GetStartOffset(axis, required);
      if (controlSize) {
        SetChildAlongAxis(*child, axis, start, required);
      } else {
        // The child keeps its size and is shifted inside its slot: a 50 wide child in a slot of 80
        // at alignment 0.5 moves by 15.
        SetChildAlongAxis(*child, axis, start + (required - child->sizeDelta()[axis]) * alignment);
      }
    }
    return;
  }

  float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
  float perFlexible = 0;
  // Room beyond the preferred total goes to flexible children by weight: 60 left over with a total
  // flexibility of 3 gives 20 per unit. If nothing is flexible, the whole block is aligned
  // instead. GetStartOffset is given the content size without padding, hence the subtraction.
  const float surplus = size - GetTotalPreferredSize(axis);
  if (surplus > 0) {
    if (GetTotalFlexibleSize(axis) == 0) {
      pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - combinedPadding);
    } else {
      perFlexible = surplus / GetTotalFlexibleSize(axis);
    }
  }
  // How far all children grow from minimum to preferred, from 0 to 1. Totals of 100 and 200 in a
  // size of 150 give 0.5. The inequality test avoids dividing by zero.
  float minToPreferred = 0;
  if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis)) {
    minToPreferred = std::clamp((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)), 0.f, 1.f);
  }
  for (RectTransform* child : rectChildren()) {
    const ChildSizes s = GetChildSizes(*child, axis, controlSize, forceExpand);
    const float childSize = s.min + (s.preferred - s.min) * minToPreferred + s.flexible * perFlexible;
    if (controlSize) {
      SetChildAlongAxis(*child, axis, pos, childSize);
    } else {
      SetChildAlongAxis(*child, axis, pos + (childSize - child->sizeDelta()[axis]) * alignment);
    }
    // Advances by the slot, not by the child's own size, so an uncontrolled child still takes up
    // its whole share.
    pos += childSize + spacing;
  }
}

}  // namespace engine
