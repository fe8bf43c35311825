#pragma once
// Lays children out in a row or a column. Along the main axis children get their minimum size,
// grow towards their preferred size as room allows, then share what is left by flexibility; across
// it each child fills the inner height (or width) within its own limits.
#include "engine/ui/layout_group.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  /// Whether the group sets the children's sizes (else it only places them).
  bool childControlWidth = true;
  bool childControlHeight = true;

 protected:
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

 private:
  struct ChildSizes {
    float min, preferred, flexible;
  };
  ChildSizes GetChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

}  // namespace engine
