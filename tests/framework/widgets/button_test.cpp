// UIButton: clicks with tags and reports, disabled presses, cool-down, grey tint, long-press timing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "framework/ui/toast.h"
#include "framework/widgets/ui_button.h"
#include "tests/framework/ui/views_fixture.h"

namespace views_testing {
namespace {

// A view on the Dialog layer whose button sits at the screen's centre.
class ButtonTest : public ViewsTest {
 protected:
  ButtonTest() {
    view = View<PlainView<0>>(EViewType::Dialog);
    view->Open();
    button = view->root()->Find("Panel/Button")->gameObject()->GetComponent<UIButton>();
    engine.RunFrame();
  }
  // The frame that handles the press already uses up 1/60 s, so it is taken off the wait.
  // Hold(0.5) thus has about 0.5 s between the press and the frame that handles the release.
  void Hold(double seconds) {
    engine::Input::QueuePointerDown(0, kCentre);
    engine.RunFrame();
    engine.RunSeconds(seconds - 1.0 / 60);
    engine::Input::QueuePointerUp(0, kCentre);
    engine.RunFrame();
  }
  // Leaves 1/60 s to run between the press frame and the release, well below the time at which a
  // long-press phase begins.
  void Tap() { Hold(1.0 / 30); }
  // Keeps only the click reports, in the order of upload, so other operations recorded by the
  // fixture cannot upset the counts.
  std::vector<Upload> Clicks() const {
    std::vector<Upload> clicks;
    for (const Upload& u : face->uploads) {
      if (u.operationCode == "all_button_click") clicks.push_back(u);
    }
    return clicks;
  }

  static constexpr glm::vec2 kCentre{540, 960};
  std::shared_ptr<PlainView<0>> view;
  UIButton* button = nullptr;
};

TEST_F(ButtonTest, TapCallsBackOnceAndReportsTheTag) {
  int clicks = 0;
  button->SetSoundId(3).OnClick([&](UIButton&) { ++clicks; });
  // UIMgr/UICanvas/Dialog/Plain/Panel/Button: the first 16 characters end inside the layer's name.
  EXPECT_EQ(UIButton::ObjectPath(button->gameObject()), "UIMgr/UICanvas/Dialog/Plain/Panel/Button");
  // After the first 16 characters "ialog/Plain/Panel/Button" is left. The tag starts after the
  // next slash, which drops the rest of the layer's name, and the remaining slashes become dashes.
  EXPECT_EQ(button->tag(), "Plain-Panel-Button");
  Tap();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Clicks(), (std::vector<Upload>{{"all_button_click", "Plain-Panel-Button"}}));
}

TEST_F(ButtonTest, TagsOfShortPaths) {
  struct PathCase {
    std::string root;  // the name above "Button"
    std::string tag;
  };
  // Paths of 15, 16 and 17 characters: no tag, an empty tag, the text after the 16th character.
  for (const PathCase& c : {PathCase{"ABCDEFGH", ""}, PathCase{"ABCDEFGHI", ""}, PathCase{"ABCDEFGHIJ", "n"}}) {
    // "/Button" adds 7 characters, so roots of 8, 9 and 10 give the lengths 15, 16 and 17. In the
    // last one only the "n" of "Button" lies past the cut, and with no slash after it the text is
    // kept as it is.
    engine::GameObject* top = engine::GameObject::Create(c.root);
    auto* b = engine::GameObject::Create("Button", top->transform())->AddComponent<UIButton>();
    b->OnClick([](UIButton&) {});
    EXPECT_EQ(b->tag(), c.tag) << c.root;
    engine::GameObject::Destroy(top);
  }
}

TEST_F(ButtonTest, DisabledPressShowsTheReasonAndIsStillReported) {
  int clicks = 0;
  button->OnClick([&](UIButton&) { ++clicks; });
  button->SetDisabled("need_coins", false, false);
  Tap();
  EXPECT_EQ(clicks, 0);
  // The toast shows the text looked up for the key, not the key itself.
  EXPECT_EQ(UIMgr::GetView<Toast>()->message(), "text of need_coins");
  // The report does not depend on the callback: no click was counted, yet one upload is there.
  EXPECT_EQ(Clicks().size(), 1u);
}

TEST_F(ButtonTest, CoolDownGreysAndReEnablesAfterItsTime) {
  auto* image = button->GetComponent<engine::Image>();
  // The second argument asks for re-enabling after the cool-down and the third for the grey tint.
  // The cool-down time is set first, so that this call already uses it.
  button->SetCDTime(2).SetDisabled("wait", true, true);
  EXPECT_FALSE(button->GetEnabled());
  ASSERT_NE(image->material(), nullptr);
  EXPECT_TRUE(image->material()->IsGrey());
  // The two waits bracket the 2 s cool-down: still disabled after 1.9 s, enabled again after 2.1
  // s.
  engine.RunSeconds(1.9);
  EXPECT_FALSE(button->GetEnabled());
  engine.RunSeconds(0.2);
  EXPECT_TRUE(button->GetEnabled());
  // Re-enabling also takes the grey material off, leaving the image with none of its own.
  EXPECT_EQ(image->material(), nullptr);
}

TEST_F(ButtonTest, DisablingWithoutReEnableCancelsAPendingOne) {
  button->SetCDTime(1).SetDisabled("wait", true, false);
  button->SetDisabled("wait", false, false);
  // Runs past the 1 s at which the first call would have re-enabled the button, so a button that
  // is still disabled proves that the second call cancelled it.
  engine.RunSeconds(1.5);
  EXPECT_FALSE(button->GetEnabled());
  button->SetAble(true);
  EXPECT_TRUE(button->GetEnabled());
}

// One hold and what it must cause. A phases list of {true, false} means that the phase began and
// ended, {true} that the release did not end it, and an empty list that the hold was too short for
// it to begin.
struct HoldCase {
  std::string name;
  double seconds;
  std::vector<bool> phases;  // onLongPressIng calls
  int longPresses;
  int clicks;
};

class LongPressTest : public ButtonTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(LongPressTest, HoldTimesDecideWhatHappens) {
  const HoldCase& c = GetParam();
  std::vector<bool> phases;
  int longPresses = 0, clicks = 0;
  double reachedAt = -1;
  const double start = engine::Time::timeAsDouble();
  button->EnableLongPress = true;
  button->LongPressTime = 1;
  // The fixture has already run a frame with this button, so Start is called by hand once the
  // long-press fields are set.
  button->Start();
  button->OnClick([&](UIButton&) { ++clicks; })
      .OnLongPress([&](UIButton&) {
        ++longPresses;
        reachedAt = engine::Time::timeAsDouble() - start;
      })
      .OnLongPressIng([&](bool ing) { phases.push_back(ing); });
  Hold(c.seconds);
  EXPECT_EQ(phases, c.phases);
  EXPECT_EQ(longPresses, c.longPresses);
  EXPECT_EQ(clicks, c.clicks);
  if (c.longPresses > 0) {
    // The callback comes about 1.2 s after the start although LongPressTime is 1, so the 1.3 s
    // case passes it by only a tenth of a second. The tolerance of 0.05 s is three frames at 60
    // per second.
    EXPECT_NEAR(reachedAt, 1.2, 0.05);
  }
}

INSTANTIATE_TEST_SUITE_P(Holds, LongPressTest,
                         ::testing::Values(HoldCase{"ShortTapIsAClick", 0.1, {}, 0, 1},
                                           HoldCase{"HalfSecondIsAClickAfterThePhase", 0.5, {true, false}, 0, 1},
                                           HoldCase{"PastTheHoldTimeIsNoClick", 1.3, {true}, 1, 0}),
                         [](const auto& info) { return info.param.name; });

// The release after a reached long press leaves the phase open, as the 1.3 s case above shows with
// {true}. The false expected here therefore comes from the second press, which needs no release of
// its own.
TEST_F(ButtonTest, TheNextPressEndsAReachedLongPressPhase) {
  std::vector<bool> phases;
  button->EnableLongPress = true;
  button->Start();
  button->OnLongPressIng([&](bool ing) { phases.push_back(ing); });
  Hold(1.3);
  engine::Input::QueuePointerDown(0, kCentre);
  engine.RunFrame();
  EXPECT_EQ(phases, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace views_testing
