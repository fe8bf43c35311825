// Layout groups and fitters: rows, columns and grids sizing and placing their children from the
// children's layout sizes, content fitted to text, and nested layouts.
#include <gtest/gtest.h>

#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

/// A child's rect in its parent's space, measured from the parent's upper-left corner, y down.
struct Placed {
  float left, top, width, height;
};

// Corner 1 is the upper left. In the parent's space it is relative to the pivot, so the parent's
// left edge is subtracted, and y is taken from the top edge to point down. For the centred 600 x
// 400 panel, whose rect starts at x = -300 and ends at y = 200, a corner at (-290, 195) gives left
// 10 and top 5.
Placed PlacedIn(const RectTransform& parent, const RectTransform& child) {
  const glm::vec3 upperLeft = parent.InverseTransformPoint(child.GetWorldCorners()[1]);
  const Rect p = parent.rect();
  return {upperLeft.x - p.x, p.yMax() - upperLeft.y, child.rect().width, child.rect().height};
}

void ExpectPlaced(const RectTransform& parent, const RectTransform& child, Placed want) {
  const Placed got = PlacedIn(parent, child);
  // Adds the child's name to a failure, since the four checks look the same for each child.
  SCOPED_TRACE(child.gameObject()->name());
  EXPECT_NEAR(got.left, want.left, 0.01f);
  EXPECT_NEAR(got.top, want.top, 0.01f);
  EXPECT_NEAR(got.width, want.width, 0.01f);
  EXPECT_NEAR(got.height, want.height, 0.01f);
}

// Gives each test an empty 600 x 400 panel. A test adds a layout group to it, then children in the
// order they should be laid out, and runs a frame before reading the rects.
class LayoutTest : public UiTest {
 protected:
  void SetUp() override {
    canvas = MakeCanvas();
    panel = MakeRect(canvas->transform(), "Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 400}});
  }
  // Adds a child whose sizes come from a LayoutElement, so the numbers a group works with are set
  // by the test and not by an image or text.
  RectTransform* Child(const std::string& name, float minW, float prefW, float flexW, float prefH = 50) {
    RectTransform* rt = MakeRect(panel, name);
    LayoutElement* e = rt->gameObject()->AddComponent<LayoutElement>();
    e->SetMinWidth(minW);
    e->SetPreferredWidth(prefW);
    e->SetFlexibleWidth(flexW);
    e->SetPreferredHeight(prefH);
    return rt;
  }
  Canvas* canvas = nullptr;
  RectTransform* panel = nullptr;
};

TEST_F(LayoutTest, ARowGivesPreferredSizesThenSharesTheRestByFlexibility) {
  auto* row = panel->gameObject()->AddComponent<HorizontalLayoutGroup>();
  // In the order left, right, top, bottom: 30 in total across, and children start 5 from the top.
  row->padding = {10, 20, 5, 5};
  row->spacing = 10;
  // Forced expansion would give A a share of the spare width too, despite its flexibility of 0.
  row->childForceExpandWidth = false;
  row->childForceExpandHeight = false;
  RectTransform* a = Child("A", 50, 100, 0);
  RectTransform* b = Child("B", 50, 100, 1);
  RectTransform* c = Child("C", 50, 100, 3);
  engine.RunFrame();
  // 600 - 30 padding - 20 spacing - 300 preferred = 250 left, split 1 : 3.
  ExpectPlaced(*panel, *a, {10, 5, 100, 50});
  // B starts at 10 + 100 + 10 = 120 and gets 100 + 250 / 4 = 162.5. C follows at 292.5 with 100 +
  // 187.5 and ends at 580, leaving the right padding of 20.
  ExpectPlaced(*panel, *b, {120, 5, 162.5f, 50});
  ExpectPlaced(*panel, *c, {292.5f, 5, 287.5f, 50});
  // Preferred: 300 for the children, 20 spacing and 30 padding. The minimum replaces the 300 by
  // 150.
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(*panel), 350);
  EXPECT_FLOAT_EQ(LayoutUtility::GetMinWidth(*panel), 200);

  panel->SetSizeDelta({250, 400});  // between the minimum and the preferred total
  engine.RunFrame();
  // The panel is 50 above the minimum of 200, a third of the 150 up to the preferred total. Each
  // child gets the same third of its own range: 50 + 50 / 3, about 66.7.
  EXPECT_NEAR(a->rect().width, 50 + 50 * (250 - 200) / 150.f, 0.01f);
}

TEST_F(LayoutTest, AColumnStacksFromTheTopAndAlignsWhatIsLeft) {
  auto* column = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
  column->spacing = 20;
  column->childForceExpandHeight = false;
  // The children keep the widths set below, and the column only centres them: (600 - 200) / 2 =
  // 200 for A and 150 for B.
  column->childControlWidth = false;
  column->childAlignment = TextAnchor::LowerCenter;
  RectTransform* a = Child("A", 0, 0, 0, 100);
  RectTransform* b = Child("B", 0, 0, 0, 60);
  a->SetSizeDelta({200, 0});
  b->SetSizeDelta({300, 0});
  RectTransform* ignored = Child("Ignored", 0, 0, 0, 500);
  // Its preferred height of 500 would otherwise fill the column and move A and B.
  ignored->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
  engine.RunFrame();
  // 180 of 400 used; lower alignment puts the stack at the bottom.
  ExpectPlaced(*panel, *a, {200, 220, 200, 100});
  // A starts at 400 - 180 = 220, so B starts at 220 + 100 + 20 = 340.
  ExpectPlaced(*panel, *b, {150, 340, 300, 60});
  EXPECT_EQ(ignored->rect().height, 100) << "left as it was";
}

TEST_F(LayoutTest, AGridFillsRowsFromTheChosenCorner) {
  auto* grid = panel->gameObject()->AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 80};
  grid->spacing = {10, 10};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 3;
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(MakeRect(panel, "Cell" + std::to_string(i)));
  engine.RunFrame();
  ExpectPlaced(*panel, *cells[0], {0, 0, 100, 80});
  // Each column is 110 further right with the spacing, so the third starts at 220. The fourth cell
  // wraps to the second row at 80 + 10 = 90.
  ExpectPlaced(*panel, *cells[2], {220, 0, 100, 80});
  ExpectPlaced(*panel, *cells[3], {0, 90, 100, 80});
  // Five cells in three columns need two rows: 2 x 80 + 10.
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(*panel), 170);

  // The start corner decides where the first cell goes within the block, and the alignment puts
  // the 320-wide block against the panel's right edge. Cell 4 is second from the right in its row:
  // 600 - 100 - 110 = 390.
  grid->startCorner = GridLayoutGroup::Corner::UpperRight;
  grid->childAlignment = TextAnchor::UpperRight;
  engine.RunFrame();
  ExpectPlaced(*panel, *cells[0], {500, 0, 100, 80});
  ExpectPlaced(*panel, *cells[4], {390, 90, 100, 80});
}

TEST_F(LayoutTest, AFitterSizesALabelToItsTextAndAColumnToItsRows) {
  RectTransform* labelRect = MakeRect(canvas->transform(), "Label", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10}});
  Text* label = labelRect->gameObject()->AddComponent<Text>();
  label->SetFontSize(40);
  label->SetText("Fit me");
  auto* fitter = labelRect->gameObject()->AddComponent<ContentSizeFitter>();
  fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  engine.RunFrame();
  EXPECT_NEAR(labelRect->rect().width, label->preferredWidth(), 0.01f);
  EXPECT_GT(labelRect->rect().height, 40);
  // Kept as a number, because the rect changes once the longer text is laid out.
  const float width = labelRect->rect().width;
  label->SetText("Fit me, and then some");
  engine.RunFrame();
  EXPECT_GT(labelRect->rect().width, width);

  auto* column = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
  column->childForceExpandHeight = false;
  column->padding = {0, 0, 10, 10};
  auto* panelFitter = panel->gameObject()->AddComponent<ContentSizeFitter>();
  // Only the height is fitted, so the panel stays 600 wide, which Inner's width below relies on.
  panelFitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  Child("A", 0, 0, 0, 70);
  Child("B", 0, 0, 0, 30);
  // A row inside the column with its own group lays out in the same pass.
  RectTransform* row = Child("Row", 0, 0, 0, 40);
  row->gameObject()->AddComponent<HorizontalLayoutGroup>();
  RectTransform* inner = MakeRect(row, "Inner");
  engine.RunFrame();
  // 70 + 30 + 40 for the rows plus 20 padding.
  EXPECT_FLOAT_EQ(panel->rect().height, 160);
  // Inner has no sizes of its own: the column gives the row 600 x 40, and the row's group passes
  // that on to its single child.
  EXPECT_FLOAT_EQ(inner->rect().height, 40);
  EXPECT_FLOAT_EQ(inner->rect().width, 600);
}

}  // namespace
}  // namespace engine::testing
