// The game's dialogs drawn from their real templates at phone, tall and tablet screen sizes, read
// back as screen rectangles and pixels: what the player taps or reads lies inside the screen and its
// panel, a hidden row leaves no gap, labels keep off the pictures they belong to, underlines match
// their text, and a switch turned off changes its icon.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

#include "engine/render/graphics.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "game/screens/ui_chest_win.h"
#include "game/screens/ui_setting.h"
#include "game/screens/ui_shop.h"
#include "game/screens/ui_win.h"
#include "screens_fixture.h"

namespace board_test {
namespace {

// The parameter of every test here, in pixels. The fixture sizes both the off-screen drawing
// surface and the safe area from it, so the two agree, and the last part of each test's name is
// built from it.
struct ScreenSize {
  int width, height;
};
// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of ScreenSize.
// Without it a failing case would print the parameter as raw bytes.
void PrintTo(const ScreenSize& s, std::ostream* os) { *os << s.width << "x" << s.height; }

/// A rectangle on screen, in pixels, y up.
struct Box {
  glm::vec2 lo, hi;
  float Width() const { return hi.x - lo.x; }
  // Half a pixel of slack on each side absorbs rounding in the projection: against an outer edge
  // at 0, a left edge at -0.4 still counts as inside and one at -0.6 does not.
  bool Inside(const Box& outer) const {
    constexpr float kSlack = 0.5f;
    return lo.x >= outer.lo.x - kSlack && lo.y >= outer.lo.y - kSlack && hi.x <= outer.hi.x + kSlack &&
           hi.y <= outer.hi.y + kSlack;
  }
  // The comparisons are strict, so boxes that only share an edge do not overlap: 0 to 10 and 10 to
  // 20 are apart.
  bool Overlaps(const Box& other) const {
    return lo.x < other.hi.x && other.lo.x < hi.x && lo.y < other.hi.y && other.lo.y < hi.y;
  }
  Box Inset(float by) const { return {lo + by, hi - by}; }
};
std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << "(" << b.lo.x << ", " << b.lo.y << ")-(" << b.hi.x << ", " << b.hi.y << ")";
}

class DialogLayout : public ScreensFixture, public testing::WithParamInterface<ScreenSize> {
 protected:
  // The surface exists before the test body runs, so the screens are laid out at the parameter's
  // size from the start. Creation is checked with EXPECT because gtest's ASSERT macros return from
  // the function and cannot be used in a constructor.
  DialogLayout() {
    auto created = engine::Graphics::CreateHeadless(GetParam().width, GetParam().height);
    EXPECT_TRUE(created.Ok()) << created.ErrorText();
    if (created.Ok()) graphics = std::move(*created);
    engine::Screen::SetSafeArea({0, 0, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)});
  }

  /// The screen rectangle of an element of the view.
  template <class View>
  static Box BoxOf(const std::string& path) {
    engine::GameObject* object = Element<View>(path);
    EXPECT_NE(object, nullptr) << path;
    // A wrong path is recorded as a failure and yields an empty box, so the test goes on to its
    // other checks instead of crashing.
    if (!object) return {};
    const auto* rect = dynamic_cast<const engine::RectTransform*>(object->transform());
    const engine::Canvas* canvas = object->GetComponentInParent<engine::Canvas>();
    // Starts inside out, so the first corner sets both bounds. Taking the minimum and maximum over
    // all corners gives an upright box even for a rotated element.
    Box box{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (const glm::vec3& corner : rect->GetWorldCorners()) {
      const glm::vec2 p = engine::RectTransformUtility::WorldToScreenPoint(canvas ? canvas->eventCamera() : nullptr, corner);
      box.lo = glm::min(box.lo, p);
      box.hi = glm::max(box.hi, p);
    }
    return box;
  }
  Box ScreenBox() const {
    return {{0, 0}, {static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)}};
  }
  /// Screen pixels per canvas unit.
  static float Scale() { return UIMgr::Instance()->UICanvas()->scaleFactor(); }

  /// The panel's inner face (the frame art keeps about 30 units of edge), less a margin.
  template <class View>
  static Box FaceOf(const std::string& panel, float margin = 0) {
    // Both the edge and the margin are canvas units and become pixels here: with a margin of 20
    // and a scale of 0.5 the panel shrinks by 25 pixels on each side.
    return BoxOf<View>(panel).Inset((30 + margin) * Scale());
  }

  /// Shown elements of the view stacked from top to bottom: each starts within `gap` units of the
  /// one above it.
  template <class View>
  static void ExpectStacked(const std::vector<std::string>& paths, float gap) {
    std::vector<std::pair<Box, std::string>> shown;
    for (const std::string& path : paths) {
      // Hidden rows are left out, so the gap is measured between the neighbours the player sees. A
      // hidden row that still keeps its place shows up as too much room between them.
      if (Shown<View>(path)) shown.emplace_back(BoxOf<View>(path), path);
    }
    // Sorted by upper edge, highest first since y points up, so callers may list the paths in any
    // order.
    std::sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a.first.hi.y > b.first.hi.y; });
    for (size_t i = 1; i < shown.size(); ++i) {
      // Bottom of the upper row minus top of the lower one. At a scale of 0.5 a `gap` of 40 allows
      // 20 pixels. Overlapping rows give a negative number and pass: this check is about empty
      // room only.
      EXPECT_LE(shown[i - 1].first.lo.y - shown[i].first.hi.y, gap * Scale())
          << "empty room between " << shown[i - 1].second << " and " << shown[i].second;
    }
  }

  /// The drawn width of a label's glyphs, in screen pixels.
  template <class View>
  static float GlyphWidth(const std::string& path) {
    const engine::Text* label = Element<View>(path)->template GetComponent<engine::Text>();
    float lo = 1e9f, hi = -1e9f;
    // Measured from the glyph vertices and not from the label's rectangle, which may be wider than
    // the text in it.
    for (const auto& v : label->mesh().vertices) {
      lo = std::min(lo, v.position.x);
      hi = std::max(hi, v.position.x);
    }
    // The vertices are taken as canvas units, hence the scale. The result is comparable with BoxOf
    // only for a label that has no scale of its own.
    return (hi - lo) * Scale();
  }

  /// The no-thanks link with its underline: as wide as its text and clear of the panel's edge.
  template <class View>
  void ExpectNoThanksFits(const std::string& panel) {
    // A failed ASSERT leaves this helper only; the calling test carries on.
    ASSERT_TRUE(Shown<View>(panel + "/NoBt"));
    const float text = GlyphWidth<View>(panel + "/NoBt/Text");
    // A tenth either way is accepted: for text 200 pixels wide the underline may be 180 to 220.
    EXPECT_NEAR(BoxOf<View>(panel + "/NoBt/Image").Width(), text, text * 0.1f) << "the underline spans its text";
    EXPECT_TRUE(BoxOf<View>(panel + "/NoBt").Inside(FaceOf<View>(panel, 20))) << BoxOf<View>(panel + "/NoBt");
  }

  std::vector<engine::Color> Pixels(const Box& box) const {
    std::vector<engine::Color> pixels;
    // Edges are cut to whole pixels and the upper bound is left out: a box from 10.7 to 20.2 reads
    // columns 10 to 19. The same box gives the same count in the same order each time, which lets
    // two readings be compared index by index.
    for (int y = static_cast<int>(box.lo.y); y < static_cast<int>(box.hi.y); ++y) {
      for (int x = static_cast<int>(box.lo.x); x < static_cast<int>(box.hi.x); ++x) pixels.push_back(graphics->ReadPixel(x, y));
    }
    return pixels;
  }

  std::unique_ptr<engine::Graphics> graphics;
};

TEST_P(DialogLayout, TheShopFitsTheScreenAndItsBoardInBothTabs) {
  Play(3);
  Screen().ShopClick();
  engine.RunSeconds(0.8);
  UIShop& shop = *UIMgr::GetView<UIShop>();
  EXPECT_TRUE(BoxOf<UIShop>("Panel/P/CloseBt").Inside(ScreenBox())) << BoxOf<UIShop>("Panel/P/CloseBt");
  const Box board = FaceOf<UIShop>("Panel/P/Board");
  for (const auto& item : shop.BottleItems()) {
    EXPECT_TRUE(BoxOf<UIShop>("Panel/P/BottlePanel/Layou/" + item->gameObject()->name()).Inside(board));
  }
  // Kept from the first tab to compare after the switch. Each panel has its own pair of tab
  // objects, so nothing but matching templates keeps them in the same places.
  const float bottlesTab = BoxOf<UIShop>("Panel/P/BottlePanel/Tab").lo.x;
  const float backgroundsTab = BoxOf<UIShop>("Panel/P/BottlePanel/BackGroundBt").lo.x;
  EXPECT_LT(bottlesTab, backgroundsTab);

  TapUi<UIShop>("Panel/P/BottlePanel/BackGroundBt");
  ASSERT_TRUE(Shown<UIShop>("Panel/P/BackgroundPanel"));
  int cards = 0;
  for (engine::Transform* card : Element<UIShop>("Panel/P/BackgroundPanel/Scr/Layou")->transform()->children()) {
    // Inactive children are skipped here, and the count is compared with the shop's own list
    // below, so a card that is missing or hidden by mistake fails the test too.
    if (!card->gameObject()->activeSelf()) continue;
    ++cards;
    const Box box = BoxOf<UIShop>("Panel/P/BackgroundPanel/Scr/Layou/" + card->gameObject()->name());
    EXPECT_TRUE(box.Inside(board)) << "card " << cards << " at " << box << " beyond " << board;
  }
  EXPECT_EQ(cards, static_cast<int>(shop.BackGroundItems().size()));
  // In this panel the left tab is the button back to the bottles and the right one is the selected
  // tab, the reverse of the names in the bottle panel.
  EXPECT_FLOAT_EQ(BoxOf<UIShop>("Panel/P/BackgroundPanel/BottleBt").lo.x, bottlesTab) << "the tabs keep their places";
  EXPECT_FLOAT_EQ(BoxOf<UIShop>("Panel/P/BackgroundPanel/Tab").lo.x, backgroundsTab);
}

TEST_P(DialogLayout, TheLevelWinStacksItsRowsAndNoThanksFitsItsText) {
  GamePrefs::Instance().SetWinRewardGetCount(2);  // past the first two free doubles: video or no thanks
  const std::vector<std::string> rows = {"Panel/Other", "Panel/Cash",      "Panel/Card", "Panel/RewardText",
                                         "Panel/Fill",  "Panel/FillChest", "Panel/AdBt", "Panel/NoBt"};
  for (bool cash : {false, true}) {
    SCOPED_TRACE(cash ? "cash mode" : "coin mode");
    // The mode is set before the level is played, so the play screen and the dialog are both built
    // in it.
    GiftCardABTest::Instance().Reset0(cash);
    Play(3);
    UIMgr::GetView<UIWinLevel>()->Open(true);
    engine.RunSeconds(0.8);
    EXPECT_EQ(Shown<UIWinLevel>("Panel/Fill"), cash) << "the bar of the withdraw card shows in cash mode only";
    ExpectStacked<UIWinLevel>(rows, 40);
    ExpectNoThanksFits<UIWinLevel>("Panel");
    // Rows are held to the panel's whole rectangle here, while the no-thanks link must also keep
    // clear of the frame.
    for (const std::string& row : rows) {
      if (Shown<UIWinLevel>(row)) {
        EXPECT_TRUE(BoxOf<UIWinLevel>(row).Inside(BoxOf<UIWinLevel>("Panel"))) << row;
      }
    }
    // The dialog is closed and given half a second, so the second mode opens it afresh.
    UIMgr::GetView<UIWinLevel>()->Close();
    engine.RunSeconds(0.5);
  }
}

TEST_P(DialogLayout, AnOpenedChestShowsItsAmountBelowIt) {
  Play(3);
  UIMgr::GetView<UIChestWin>()->Open();
  engine.RunSeconds(0.8);
  TapUi<UIChestWin>("Panel/Item (0)");
  engine.RunSeconds(2);
  ASSERT_TRUE(Shown<UIChestWin>("Panel/Item (0)/Open"));
  ASSERT_TRUE(Shown<UIChestWin>("Panel/Item (0)/Reward/RewardText"));
  const Box amount = BoxOf<UIChestWin>("Panel/Item (0)/Reward/RewardText");
  const Box chest = BoxOf<UIChestWin>("Panel/Item (0)/Open");
  EXPECT_FALSE(amount.Overlaps(chest)) << amount << " over the chest " << chest;
  // Stricter than not overlapping: an amount beside the chest would pass the check above and fail
  // here.
  EXPECT_LT(amount.hi.y, chest.lo.y + 0.5f) << "below it";
  EXPECT_TRUE(amount.Inside(FaceOf<UIChestWin>("Panel")));
  ExpectNoThanksFits<UIChestWin>("Panel");
}

TEST_P(DialogLayout, TurningTheSoundOffChangesItsIcon) {
  Play(3);
  Screen().SettingClick();
  engine.RunSeconds(0.8);
  // The icon sits at the row's left end, before its label.
  Box row = BoxOf<UISetting>("Panel/Sounds");
  // Only the left fifth of the row is compared, so a change elsewhere in it cannot pass for a
  // change of the icon. A row from x 100 to 600 is read from 100 to 200.
  row.hi.x = row.lo.x + row.Width() * 0.2f;
  const std::vector<engine::Color> on = Pixels(row);
  TapUi<UISetting>("Panel/Sounds");
  engine.RunFrame();
  const std::vector<engine::Color> off = Pixels(row);
  // The counting below indexes `off` by positions in `on`, so unequal sizes must stop the test
  // here.
  ASSERT_EQ(on.size(), off.size());
  // The lambda's own counter walks `off` in step with `on`, which relies on the elements being
  // visited in order.
  const auto changed = std::count_if(on.begin(), on.end(), [&, i = size_t{0}](const engine::Color& c) mutable {
    const engine::Color& d = off[i++];
    // The differences of the three colour channels are added up: 0.05 in each makes 0.15 and is
    // ignored, 0.2 in each makes 0.6 and counts.
    return std::abs(c.r - d.r) + std::abs(c.g - d.g) + std::abs(c.b - d.b) > 0.3f;
  });
  // More than a twentieth of the area must change: for 4000 pixels, at least 201.
  EXPECT_GT(changed, static_cast<long>(on.size() / 20)) << "the speaker looks the same with the sound off";
}

// Each test above runs once for every size listed here.
INSTANTIATE_TEST_SUITE_P(Screens, DialogLayout,
                         testing::Values(ScreenSize{540, 960}, ScreenSize{1080, 2400}, ScreenSize{1536, 2048}),
                         [](const testing::TestParamInfo<ScreenSize>& info) {
                           // gtest accepts only letters, digits and underscores in these names,
                           // which "540x960" satisfies.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace board_test
