/*
 * Computes a grid's size requests and then places the children in equal cells. The horizontal pass
 * asks for width from a column count, and the vertical pass asks for height from a row count that,
 * in flexible mode, depends on the group's current width. SetLayoutVertical works the counts out
 * again from the actual rect, shrinks them to the cells really occupied, aligns that block and
 * positions both axes of each child. The passes share no stored counts, so a change to the
 * counting rules has to be made in each of them.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// Rounds up, so a partly filled line counts as a line: 7 children in 3 columns give 9 / 3 = 3
// rows.
int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : a; }

// n cells need only n - 1 gaps, so one spacing is added to the space before dividing. With 320 of
// space, cells of 100 and gaps of 10, 330 / 110 gives 3. The 0.001 keeps an exact fit from
// rounding down to 2, and the result is at least 1 even when no cell fits.
int CellsThatFit(float space, float padding, float cell, float spacing) {
  if (cell + spacing <= 0) return INT_MAX;
  return std::max(1, static_cast<int>(std::floor((space - padding + spacing + 0.001f) / (cell + spacing))));
}

}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  int minColumns = 1, preferredColumns = 1;
  if (constraint == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = safeConstraint();
  } else if (constraint == Constraint::FixedRowCount) {
    minColumns = preferredColumns = CeilDiv(count(), safeConstraint());
  } else {
    // Prefers a roughly square grid: 10 children ask for 4 columns, while the minimum stays at 1.
    preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count()))));
  }
  const float pad = static_cast<float>(padding.horizontal());
  SetLayoutInputForAxis(pad + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x,
                        pad + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  int minRows = 1;
  if (constraint == Constraint::FixedColumnCount) {
    minRows = CeilDiv(count(), safeConstraint());
  } else if (constraint == Constraint::FixedRowCount) {
    minRows = safeConstraint();
  } else {
    // Flexible rows follow from the rect's present width, so this height is right only once the
    // width has been settled.
    const RectTransform* rt = rectTransform();
    const float width = rt ? rt->rect().width : 0;
    minRows = CeilDiv(count(), CellsThatFit(width, static_cast<float>(padding.horizontal()), cellSize.x, spacing.x));
  }
  const float space = static_cast<float>(padding.vertical()) + (cellSize.y + spacing.y) * static_cast<float>(minRows) - spacing.y;
  SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetLayoutVertical() {
  const RectTransform* rt = rectTransform();
  // Returning on no children also keeps the clamps below valid, since their upper limit must not
  // fall under 1.
  if (!rt || count() == 0) return;
  const Rect r = rt->rect();
  int columns = 1, rows = 1;
  if (constraint == Constraint::FixedColumnCount) {
    columns = safeConstraint();
    if (count() > columns) rows = CeilDiv(count(), columns);
  } else if (constraint == Constraint::FixedRowCount) {
    rows = safeConstraint();
    if (count() > rows) columns = CeilDiv(count(), rows);
  } else {
    columns = CellsThatFit(r.width, static_cast<float>(padding.horizontal()), cellSize.x, spacing.x);
    rows = CellsThatFit(r.height, static_cast<float>(padding.vertical()), cellSize.y, spacing.y);
  }
  // The corner's value packs two flags: the remainder picks the right side and the quotient the
  // lower one, so LowerRight (3) gives 1 and 1.
  const int cornerX = static_cast<int>(startCorner) % 2;
  const int cornerY = static_cast<int>(startCorner) / 2;
  int perMainAxis, usedColumns, usedRows;
  if (startAxis == Axis::Horizontal) {
    perMainAxis = columns;
    // Counts only occupied cells, so alignment applies to what is visible: 3 children in a
    // 5-column grid use 3 columns and 1 row.
    usedColumns = std::clamp(columns, 1, count());
    usedRows = std::clamp(rows, 1, CeilDiv(count(), perMainAxis));
  } else {
    perMainAxis = rows;
    usedRows = std::clamp(rows, 1, count());
    usedColumns = std::clamp(columns, 1, CeilDiv(count(), perMainAxis));
  }
  const glm::vec2 required(static_cast<float>(usedColumns) * cellSize.x + static_cast<float>(usedColumns - 1) * spacing.x,
                           static_cast<float>(usedRows) * cellSize.y + static_cast<float>(usedRows - 1) * spacing.y);
  const glm::vec2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
  for (int i = 0; i < count(); ++i) {
    int x = startAxis == Axis::Horizontal ? i % perMainAxis : i / perMainAxis;
    int y = startAxis == Axis::Horizontal ? i / perMainAxis : i % perMainAxis;
    // Mirrors the index within the used cells; with 4 used columns, index 0 moves to 3.
    if (cornerX == 1) x = usedColumns - 1 - x;
    if (cornerY == 1) y = usedRows - 1 - y;
    RectTransform& child = *rectChildren()[static_cast<size_t>(i)];
    SetChildAlongAxis(child, 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(x), cellSize.x);
    SetChildAlongAxis(child, 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(y), cellSize.y);
  }
}

}  // namespace engine
