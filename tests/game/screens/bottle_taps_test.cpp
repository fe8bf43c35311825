// A tap on any bottle of a two-row cash-mode board, by the script step tap-object at its centre or by
// a plain tap at its cap, picks that bottle up and opens nothing, on every checked screen size.
#include <gtest/gtest.h>

#include <sstream>

#include "app/src/script.h"
#include "engine/render/screen_locator.h"
#include "engine/ui/ui_screen_locator.h"
#include "play_screen_sizes.h"

namespace board_test {
namespace {

// The script steps a player's test uses: tap-object at a bottle's centre, and a tap at its cap.
class TwoRowTaps : public PlayScreenAt {
 protected:
  void SetUp() override {
    PlayScreenAt::SetUp();
    static const bool kLocators = [] {
      brimful::ScriptRunner::AddObjectLocator([](engine::GameObject& o) { return engine::ScreenPointOf(o); });
      brimful::ScriptRunner::AddObjectLocator([](engine::GameObject& o) { return engine::UiScreenPointOf(o); });
      return true;
    }();
    (void)kLocators;
  }

  void RunScript(const std::string& text) {
    engine::Result<std::vector<brimful::ScriptStep>> steps = brimful::ParseScript(text, "taps");
    ASSERT_TRUE(steps) << steps.ErrorText();
    brimful::ScriptRunner runner(std::move(*steps));
    while (!runner.finished()) {
      const engine::Status before = runner.BeforeFrame();
      ASSERT_TRUE(before) << before.ErrorText();
      engine.RunFrame();
    }
    engine.RunSeconds(0.5);  // the lift or the lowering settles
  }

  /// "tap X Y" just below the top of the bottle's glass, in screenshot pixels.
  static std::string TapOnCap(int index) {
    const engine::Rect drawn = *At(index)->DrawnBounds();
    const glm::vec3 p = engine::Camera::main()->WorldToScreenPoint({drawn.center().x, drawn.yMax() - 0.3f, 0});
    std::ostringstream line;
    line << "tap " << p.x << " " << static_cast<float>(engine::Screen::height()) - p.y << "\n";
    return line.str();
  }

  void ExpectSelected(int index, const std::string& how) {
    EXPECT_EQ(Board()->firstBottle.Get(), At(index)) << how << " bottle " << index << " picked it up";
    for (EViewType layer : {EViewType::Middle, EViewType::Dialog}) {
      const auto opened = UIMgr::Instance()->GetLast(layer);
      EXPECT_FALSE(opened) << how << " bottle " << index << " opened " << (opened ? opened->Path() : "");
    }
  }
};

TEST_P(TwoRowTaps, TappingAnyBottleOfACashModeBoardPicksItUp) {
  GiftCardABTest::Instance().Reset0(true);
  for (int level : {8, 37, 118}) {
    Play(level);
    std::vector<std::vector<int>> columns(Board()->bottleList.size());
    for (size_t i = 0; i < columns.size(); ++i) columns[i] = {static_cast<int>(i % 12)};  // every bottle may pour
    Arrange(columns);
    ASSERT_TRUE(Shown<UIGame>("Panel/ProzesBt") && Shown<UIGame>("Panel/WithdrawComponentBt"));
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
      const std::string object = "tap-object GameControl/Bottle" + std::to_string(i) + "\n";
      RunScript(object);
      ExpectSelected(i, "level " + std::to_string(level) + ": tap-object on");
      RunScript(object);
      RunScript(TapOnCap(i));
      ExpectSelected(i, "level " + std::to_string(level) + ": a tap on the cap of");
      RunScript(object);
      ASSERT_EQ(Board()->firstBottle.Get(), nullptr) << "tapping the lifted bottle again lowers it";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, TwoRowTaps, kScreens, SizeName);

}  // namespace
}  // namespace board_test
