#pragma once
// Lays children out in a grid of equal cells, filled row by row or column by column from a
// chosen corner; the number of columns or rows is fixed or follows the group's size.
#include <glm/vec2.hpp>

#include "engine/ui/layout_group.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  glm::vec2 cellSize{100, 100};
  glm::vec2 spacing{0, 0};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override {}
  /// Cells need both sizes known, so children are placed once, in the vertical pass.
  void SetLayoutVertical() override;

 private:
  int count() const { return static_cast<int>(rectChildren().size()); }
  int safeConstraint() const { return constraintCount > 0 ? constraintCount : 1; }
};

}  // namespace engine
