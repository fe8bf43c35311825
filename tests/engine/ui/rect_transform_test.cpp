// Rect transform layout against the parent rect, edits through offsets and edges, re-layout when
// the parent changes, and root canvases fitted to screens of other sizes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_screen_locator.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

// Compares each field within 1e-3 instead of exactly, because the expected numbers come from float
// sums of anchors, sizes and pivots. A mismatch in one field still lets the others report.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3f);
  EXPECT_NEAR(r.y, y, 1e-3f);
  EXPECT_NEAR(r.width, w, 1e-3f);
  EXPECT_NEAR(r.height, h, 1e-3f);
}

// One row of the layout table: the spec given to the child and what must come out of it. The rect
// is relative to the child's own pivot, so its x and y are minus pivot times size, while the local
// position says where that pivot lands in the parent.
struct LayoutCase {
  const char* name;
  RectSpec spec;
  Rect rect;            // expected local rect
  glm::vec2 local;      // expected local position in the 400 x 300 parent (pivot at its centre)
};

// Combines the engine fixture with the table, so each row runs as its own test on a fresh engine
// and canvas.
class RectLayoutTest : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

// Checks one layout in two ways: first the rect and local position, then the screen corner that
// both add up to. An error in either half, or in the canvas transform, shows in the second check.
TEST_P(RectLayoutTest, PlacesTheRectAgainstItsParent) {
  const LayoutCase& c = GetParam();
  Canvas* canvas = MakeCanvas();
  // The parent is centred with a centred pivot, so its own space runs from -200 to 200 in x and
  // from -150 to 150 in y. The expected local positions in the table count on that.
  RectTransform* parent = MakeRect(canvas->transform(), "Parent", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300}});
  RectTransform* child = MakeRect(parent, "Child", c.spec);
  engine.RunFrame();
  ExpectRect(child->rect(), c.rect.x, c.rect.y, c.rect.width, c.rect.height);
  EXPECT_NEAR(child->localPosition().x, c.local.x, 1e-3f);
  EXPECT_NEAR(child->localPosition().y, c.local.y, 1e-3f);
  // On screen: the canvas centre is the screen centre at scale 1.
  const glm::vec3 lowerLeft = child->GetWorldCorners()[0];
  // The corner is the screen centre plus the pivot's position plus the rect's offset from the
  // pivot. For bottom_left that is 540 - 190 + 0 = 350 in x and 960 - 130 + 0 = 830 in y.
  EXPECT_NEAR(lowerLeft.x, 540 + c.local.x + c.rect.x, 1e-2f);
  EXPECT_NEAR(lowerLeft.y, 960 + c.local.y + c.rect.y, 1e-2f);
}

// Each spec reads anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot. The size is the anchor
// span plus sizeDelta: stretched_with_margins gets 400 - 20 = 380 by 300 - 40 = 260. In top_bar
// both anchors lie on the top edge at y = 150, so the pivot sits at 150 - 10 = 140 and the bar
// reaches 60 down from it. The row name becomes the test's suffix, so it has to be unique and free
// of spaces.
INSTANTIATE_TEST_SUITE_P(
    Layouts, RectLayoutTest,
    ::testing::Values(
        LayoutCase{"centred", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0.5f, 0.5f}}, {-50, -25, 100, 50}, {0, 0}},
        LayoutCase{"bottom_left", {{0, 0}, {0, 0}, {10, 20}, {100, 50}, {0, 0}}, {0, 0, 100, 50}, {-190, -130}},
        LayoutCase{"stretched_with_margins", {{0, 0}, {1, 1}, {0, 0}, {-20, -40}, {0.5f, 0.5f}}, {-190, -130, 380, 260}, {0, 0}},
        LayoutCase{"top_right_inset", {{1, 1}, {1, 1}, {-5, -5}, {50, 50}, {1, 1}}, {-50, -50, 50, 50}, {195, 145}},
        LayoutCase{"top_bar", {{0, 1}, {1, 1}, {0, -10}, {0, 60}, {0.5f, 1}}, {-200, -60, 400, 60}, {0, 140}},
        LayoutCase{"left_pivot", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {0, 0.5f}}, {0, -50, 100, 100}, {0, 0}},
        LayoutCase{"right_half", {{0.5f, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}}, {-100, -150, 200, 300}, {100, 0}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// Shares the same centred 400 x 300 parent among the edit tests. Most of them read results
// straight after a setter without running a frame, so the layout has to be current as soon as an
// edit returns.
class RectEditTest : public UiTest {
 protected:
  void SetUp() override {
    canvas = MakeCanvas();
    parent = MakeRect(canvas->transform(), "Parent", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300}});
  }
  // Both are set anew in SetUp for every test; the tests use them without a null check.
  Canvas* canvas = nullptr;
  RectTransform* parent = nullptr;
};

// With full-stretch anchors the offsets are the distances from the parent's corners. The size
// becomes 400 - 10 - 30 = 360 by 300 - 20 - 40 = 240. Setting the upper offset second must leave
// the lower one as it was, which is why both are read back at the end.
TEST_F(RectEditTest, OffsetsMoveOneCornerAndKeepTheOther) {
  RectTransform* child = MakeRect(parent, "Child", {{0, 0}, {1, 1}, {0, 0}, {0, 0}});
  child->SetOffsetMin({10, 20});
  child->SetOffsetMax({-30, -40});
  ExpectRect(child->rect(), -180, -120, 360, 240);
  EXPECT_EQ(child->offsetMin(), glm::vec2(10, 20));
  EXPECT_EQ(child->offsetMax(), glm::vec2(-30, -40));
  // Parent-space edges: 10 in from the left, 30 in from the right.
  const glm::vec3 lowerLeft = parent->InverseTransformPoint(child->GetWorldCorners()[0]);
  // World corners run from the lower left through the upper left to the upper right, so index 2 is
  // the corner opposite index 0.
  const glm::vec3 upperRight = parent->InverseTransformPoint(child->GetWorldCorners()[2]);
  EXPECT_NEAR(lowerLeft.x, -190, 1e-3f);
  EXPECT_NEAR(lowerLeft.y, -130, 1e-3f);
  EXPECT_NEAR(upperRight.x, 170, 1e-3f);
  EXPECT_NEAR(upperRight.y, 110, 1e-3f);
}

// Each call settles one axis: Top fixes the vertical position and height, Left the horizontal
// ones. The second call must not disturb the first. The upper-left corner ends at -200 + 5 = -195
// and 150 - 15 = 135.
TEST_F(RectEditTest, InsetFromAnEdgeAnchorsToThatEdge) {
  RectTransform* child = MakeRect(parent, "Child");
  child->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 15, 80);
  child->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 5, 120);
  const glm::vec3 upperLeft = parent->InverseTransformPoint(child->GetWorldCorners()[1]);
  EXPECT_NEAR(upperLeft.x, -195, 1e-3f);
  EXPECT_NEAR(upperLeft.y, 135, 1e-3f);
  EXPECT_NEAR(child->rect().width, 120, 1e-3f);
  EXPECT_NEAR(child->rect().height, 80, 1e-3f);
}

TEST_F(RectEditTest, ChildrenFollowWhenTheParentResizesOrMovesItsPivot) {
  RectTransform* stretched = MakeRect(parent, "Stretched", {{0, 0}, {1, 1}, {0, 0}, {-10, -10}});
  RectTransform* corner = MakeRect(parent, "Corner", {{1, 1}, {1, 1}, {0, 0}, {20, 20}, {1, 1}});
  // Anchored to the lower-left corner of the stretched rect, so it shows that a change to the
  // parent travels two levels down.
  RectTransform* grandchild = MakeRect(stretched, "Grandchild", {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {0, 0}});
  // Taken before the resize; only a difference matters afterwards, not by how much the version
  // grows.
  const unsigned version = stretched->rectVersion();
  parent->SetSizeDelta({600, 500});
  EXPECT_NE(stretched->rectVersion(), version);
  EXPECT_NEAR(stretched->rect().width, 590, 1e-3f);
  EXPECT_NEAR(corner->localPosition().x, 300, 1e-3f);
  EXPECT_NEAR(corner->localPosition().y, 250, 1e-3f);
  // The stretched rect is now 590 wide around a centred pivot, so its left edge is at -295.
  EXPECT_NEAR(grandchild->localPosition().x, -295, 1e-3f);
  // With the pivot at the lower-left corner the parent's space runs from 0 to 600 and 0 to 500.
  // The corner child's local position therefore changes from (300, 250) to (600, 500), although
  // its anchored position stays zero.
  parent->SetPivot({0, 0});  // the rect moves; children stay on its corners
  EXPECT_NEAR(corner->localPosition().x, 600, 1e-3f);
  EXPECT_NEAR(corner->localPosition().y, 500, 1e-3f);
  EXPECT_EQ(corner->anchoredPosition(), glm::vec2(0));
}

// Covers the reverse direction, where a position is given and the anchored position has to be
// derived from it. The child is anchored to the parent's lower-left corner at (-200, -150), so
// putting it at the centre gives (200, 150).
TEST_F(RectEditTest, LocalPositionAndReparentingWriteTheAnchoredPositionBack) {
  RectTransform* child = MakeRect(parent, "Child", {{0, 0}, {0, 0}, {0, 0}, {10, 10}});
  child->SetLocalPosition({0, 0, 0});  // the parent's centre
  EXPECT_NEAR(child->anchoredPosition().x, 200, 1e-3f);
  EXPECT_NEAR(child->anchoredPosition().y, 150, 1e-3f);

  RectTransform* other = MakeRect(canvas->transform(), "Other", {{0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {200, 200}});
  const glm::vec3 world = child->position();
  // Passing true keeps the world position, so the anchored position is worked out again against
  // the new parent. The other rect is 200 wide and centred at 100, which puts its left edge at the
  // child's x.
  child->SetParent(other, true);
  EXPECT_NEAR(child->position().x, world.x, 1e-3f);
  EXPECT_NEAR(child->anchoredPosition().x, 0, 1e-3f);  // other's lower-left corner is at x = 0
  child->SetParent(parent, false);                   // the anchored position is kept
  EXPECT_NEAR(child->anchoredPosition().x, 0, 1e-3f);
  EXPECT_NEAR(child->localPosition().x, -200, 1e-3f);
}

// The pivot is 50 right of the screen centre and the scale is 2, so the point (150, 40) maps to
// ((150 - 50) / 2, 40 / 2) = (50, 20).
TEST_F(RectEditTest, ScreenPointsMapToLocalPoints) {
  RectTransform* child = MakeRect(parent, "Child", {{0.5f, 0.5f}, {0.5f, 0.5f}, {50, 0}, {100, 100}});
  child->SetLocalScale({2, 2, 1});
  engine.RunFrame();
  const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*child, At({150, 40}), nullptr);
  ASSERT_TRUE(local.has_value());
  EXPECT_NEAR(local->x, 50, 1e-3f);
  EXPECT_NEAR(local->y, 20, 1e-3f);
  // This point lies exactly on the right edge at local x = 50 and counts as inside. The next one
  // maps to (160 - 50) / 2 = 55 and falls outside.
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*child, At({150, 40}), nullptr));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*child, At({160, 0}), nullptr));
  const glm::vec2 centre = RectTransformUtility::CenterOnScreen(*child, nullptr);
  EXPECT_NEAR(centre.x, 590, 1e-3f);
  EXPECT_NEAR(centre.y, 960, 1e-3f);
  // Scripted taps aim at the same point, and at nothing hidden or off the screen.
  const std::optional<glm::vec2> aim = UiScreenPointOf(*child->gameObject());
  ASSERT_TRUE(aim.has_value());
  EXPECT_NEAR(aim->x, 590, 1e-3f);
  // Moves the centre to x = 540 + 2000, far beyond the 1080 pixel width.
  child->SetAnchoredPosition({2000, 0});
  EXPECT_FALSE(UiScreenPointOf(*child->gameObject()).has_value());
  child->gameObject()->SetActive(false);
  EXPECT_FALSE(UiScreenPointOf(*child->gameObject()).has_value());
}

// One screen size with the match value and the scale it must give. A match of 0 follows the width
// ratio, 1 the height ratio, and values between blend the two.
struct ScreenCase {
  const char* name;
  int width, height;
  float match;
  float scale;  // expected factor
};

class CanvasScreenTest : public UiTest, public ::testing::WithParamInterface<ScreenCase> {};

// Checks that one scale factor reaches the root canvas, a canvas nested in it and a text below
// that, and that the resulting corners land on real screen pixels.
TEST_P(CanvasScreenTest, RootCanvasFitsTheScreenAndNestedCanvasesShareItsScale) {
  const ScreenCase& c = GetParam();
  // Replaces the 1080 x 1920 size set by the fixture's constructor, before the canvas exists and
  // before the frame that lays it out.
  Screen::SetSize(c.width, c.height);
  Canvas* root = MakeCanvas();
  root->GetComponent<CanvasScaler>()->matchWidthOrHeight = c.match;
  RectTransform* layer = MakeRect(root->transform(), "Layer", {{0, 0}, {1, 1}, {0, 0}, {0, 0}});
  // The nested canvas gets no scaler of its own, so the scale it reports has to come from the
  // root.
  Canvas* nested = layer->gameObject()->AddComponent<Canvas>();
  RectTransform* badge = MakeRect(layer, "Badge", {{1, 1}, {1, 1}, {0, 0}, {100, 100}, {1, 1}});
  Text* label = badge->gameObject()->AddComponent<Text>();
  engine.RunFrame();

  EXPECT_NEAR(root->scaleFactor(), c.scale, 1e-3f);
  EXPECT_NEAR(nested->scaleFactor(), c.scale, 1e-3f);
  EXPECT_FALSE(nested->isRootCanvas());
  EXPECT_EQ(nested->rootCanvas(), root);
  EXPECT_NEAR(label->pixelsPerUnit(), c.scale, 1e-3f);
  const Rect canvasRect = root->rectTransform()->rect();
  // The root rect is in canvas units, so multiplying by the scale must give the screen back. At
  // 540 x 960 the rect stays 1080 x 1920 with scale 0.5.
  EXPECT_NEAR(canvasRect.width * c.scale, static_cast<float>(c.width), 0.01f);
  EXPECT_NEAR(canvasRect.height * c.scale, static_cast<float>(c.height), 0.01f);
  // The badge hangs in the screen's upper-right corner at 100 units, scaled to pixels.
  const glm::vec3 upperRight = badge->GetWorldCorners()[2];
  const glm::vec3 lowerLeft = badge->GetWorldCorners()[0];
  EXPECT_NEAR(upperRight.x, static_cast<float>(c.width), 0.01f);
  EXPECT_NEAR(upperRight.y, static_cast<float>(c.height), 0.01f);
  EXPECT_NEAR(upperRight.x - lowerLeft.x, 100 * c.scale, 0.01f);
}

// The blend is a geometric mean, which narrow_blended pins down: the ratios 0.667 and 0.833 give
// about 0.745, while a plain average would give 0.75 and miss the 1e-3 tolerance. In
// larger_blended both ratios are equal, so the blend changes nothing.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScreenTest,
                         ::testing::Values(ScreenCase{"reference", 1080, 1920, 0, 1},
                                           ScreenCase{"half_size", 540, 960, 0, 0.5f},
                                           ScreenCase{"tall_matching_width", 1080, 2340, 0, 1},
                                           ScreenCase{"tall_matching_height", 1080, 2340, 1, 2340.f / 1920.f},
                                           ScreenCase{"larger_blended", 1440, 2560, 0.5f, 1440.f / 1080.f},
                                           ScreenCase{"narrow_blended", 720, 1600, 0.5f,
                                                      std::sqrt((720.f / 1080.f) * (1600.f / 1920.f))}),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

// Calls the scale function directly, with no engine or canvas. The 2160 x 1920 screen has ratios 2
// and 1, so Expand must give 1 and Shrink 2. The zero-width screen would otherwise give a scale of
// 0 when matching the width.
TEST(CanvasScalerMaths, ExpandAndShrinkPickTheSmallerAndLargerRatio) {
  using Mode = CanvasScaler::ScreenMatchMode;
  const glm::vec2 reference(1080, 1920);
  EXPECT_FLOAT_EQ(CanvasScaler::ScaleWithScreenSize({2160, 1920}, reference, Mode::Expand, 0), 1.f);
  EXPECT_FLOAT_EQ(CanvasScaler::ScaleWithScreenSize({2160, 1920}, reference, Mode::Shrink, 0), 2.f);
  EXPECT_FLOAT_EQ(CanvasScaler::ScaleWithScreenSize({0, 1920}, reference, Mode::MatchWidthOrHeight, 0), 1.f)
      << "a screen without size falls back to 1";
}

}  // namespace
}  // namespace engine::testing
