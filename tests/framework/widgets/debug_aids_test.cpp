// The frame-rate label and the in-game log window: what they record, when they open, and the
// window built from its template.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "framework/core/main_looper.h"
#include "framework/widgets/console.h"
#include "framework/widgets/fps_show.h"
#include "framework/widgets/window_drag_bar.h"
#include "tests/framework/widgets/widgets_fixture.h"

namespace widgets_testing {
namespace {

using LogType = Console::LogType;

class FpsShowTest : public WidgetsTest {};

TEST_F(FpsShowTest, MeasuresFramesOverHalfASecondOfRealTime) {
  engine::GameObject* root = Build(R"({"name": "Fps", "components": [{"type": "Text"}, {"type": "FPSShow"}]})");
  engine.RunFrame();
  auto* label = root->GetComponent<engine::Text>();
  EXPECT_EQ(label->text(), " FPS:0.00");
  engine.RunSeconds(0.4);
  EXPECT_EQ(label->text(), " FPS:0.00") << "no measurement before half a second";
  // 1.2 s in all, enough for two measurements of half a second.
  engine.RunSeconds(0.8);  // the second measurement: the first also counts the frame it started in
  EXPECT_NEAR(root->GetComponent<FPSShow>()->f_Fps, 60, 0.01);
  EXPECT_EQ(label->text(), " FPS:60.00");

  engine.SetVirtualFrameStep(1.0 / 20);
  // At 20 frames per real second and a quarter of the speed, counting by game time would give 80.
  // The 1.5 s leave room for a measurement made wholly at the new step, after the one that mixes
  // both frame rates.
  engine::Time::SetTimeScale(0.25f);  // real time, not game time
  engine.RunSeconds(1.5);
  EXPECT_NEAR(root->GetComponent<FPSShow>()->f_Fps, 20, 0.01);
  // The time scale is global, so it is put back for the tests that follow.
  engine::Time::SetTimeScale(1);
}

class ConsoleTest : public WidgetsTest {
 protected:
  // A console with none of its window parts linked, for testing the records, filters and opening
  // by themselves.
  Console* Plain() {
    root = Build(R"({"name": "Console", "components": [{"type": "Console"}]})");
    engine.RunFrame();
    return root->GetComponent<Console>();
  }
  std::vector<std::string> Messages(const Console& console) {
    std::vector<std::string> messages;
    for (const Console::Log& l : console.logs) messages.push_back(l.message);
    return messages;
  }
  // Moves two fingers together, with down, move and up in a frame each. A negative dy is a swipe
  // down the screen.
  void TwoFingerSwipe(float dy) {
    engine::Input::QueuePointerDown(1, {300, 1000});
    engine::Input::QueuePointerDown(2, {600, 1000});
    engine.RunFrame();
    engine::Input::QueuePointerMove(1, {300, 1000 + dy});
    engine::Input::QueuePointerMove(2, {600, 1000 + dy});
    engine.RunFrame();
    engine::Input::QueuePointerUp(1, {300, 1000 + dy});
    engine::Input::QueuePointerUp(2, {600, 1000 + dy});
    engine.RunFrame();
  }

  engine::GameObject* root = nullptr;
};

TEST_F(ConsoleTest, RecordsTheEngineLogOnlyWhileItIsOnAndEnabled) {
  Console* console = Plain();
  engine::Log::Info("one");
  engine::Log::Warning("two");
  engine::Log::Error("three");
  engine::Log::SetEnabled(false);
  engine::Log::Info("hidden while the log is off");
  engine::Log::SetEnabled(true);
  console->SetEnabled(false);
  engine::Log::Info("hidden while the window is disabled");
  // "four" must appear exactly once in the list, so enabling the console again must not make it
  // listen to the log twice.
  console->SetEnabled(true);
  engine::Log::Info("four");
  EXPECT_EQ(Messages(*console), (std::vector<std::string>{"one", "two", "three", "four"}));
  std::vector<LogType> types;
  for (const Console::Log& l : console->logs) types.push_back(l.type);
  EXPECT_EQ(types, (std::vector<LogType>{LogType::Log, LogType::Warning, LogType::Error, LogType::Log}));
  EXPECT_FALSE(console->visible);
}

TEST_F(ConsoleTest, LinesFromOtherThreadsArriveThroughTheMainThreadQueue) {
  // The looper is set up on the main thread before the worker logs, so its queue is there to take
  // the line.
  MainLooper::Instance();
  Console* console = Plain();
  // The join makes sure that the line has been logged before the list is checked, so an empty list
  // means that it waits for the next frame, not that the worker is late.
  std::thread([] { engine::Log::Warning("from a worker"); }).join();
  EXPECT_TRUE(console->logs.empty()) << "the list is only touched on the main thread";
  engine.RunFrame();
  EXPECT_EQ(Messages(*console), (std::vector<std::string>{"from a worker"}));
}

TEST_F(ConsoleTest, RestrictedCountDropsTheOldest) {
  Console* console = Plain();
  // Without the restriction all 1000 records stay. Once it is on, the next one makes 1001, and m0
  // is dropped to get back to the limit of 1000.
  for (int i = 0; i < 1000; ++i) console->HandleLog(engine::Format("m{0}", i), "", LogType::Log);
  console->restrictLogCount = true;
  console->HandleLog("m1000", "", LogType::Log);
  ASSERT_EQ(console->logs.size(), 1000u);
  EXPECT_EQ(console->logs.front().message, "m1");
  EXPECT_EQ(console->logs.back().message, "m1000");
  console->maxLogs = -5;
  // Changing the limit adds no record, so the trimming is called directly.
  console->TrimExcessLogs();
  EXPECT_TRUE(console->logs.empty()) << "a negative limit keeps nothing rather than failing";
}

TEST_F(ConsoleTest, ListTextFiltersCollapsesAndColours) {
  Console* console = Plain();
  // The two equal records in a row collapse into one, while the last "a" stays because "broke"
  // comes before it. A stack trace goes on a line of its own inside the same colour, and an empty
  // one adds no line break.
  console->HandleLog("a", "", LogType::Log);
  console->HandleLog("a", "", LogType::Log);
  console->HandleLog("careful", "", LogType::Warning);
  console->HandleLog("broke", "at Foo()", LogType::Error);
  console->HandleLog("a", "", LogType::Log);
  EXPECT_EQ(console->ListText(),
            "<color=#ffffff>a</color>\n<color=#ffffff>a</color>\n<color=#ffff00>careful</color>\n"
            "<color=#ff0000>broke\nat Foo()</color>\n<color=#ffffff>a</color>");
  console->collapse = true;
  console->logTypeFilters[LogType::Warning] = false;
  EXPECT_EQ(console->ListText(),
            "<color=#ffffff>a</color>\n<color=#ff0000>broke\nat Foo()</color>\n<color=#ffffff>a</color>")
      << "only a repeat of the record just before is hidden";
}

TEST_F(ConsoleTest, ExceptionOpensTheWindowAtTheBottom) {
  Console* console = Plain();
  console->HandleLog("boom", "trace", LogType::Exception);
  EXPECT_TRUE(console->visible);
  // The offset is 2 to the power of 31, which a float holds exactly, so it can be compared without
  // a tolerance.
  EXPECT_EQ(console->scrollPosition, glm::vec2(0, 2147483648.0f));
}

TEST_F(ConsoleTest, MenuKeyAndTwoFingerSwipesOpenAndClose) {
  Console* console = Plain();
  engine::Input::QueueKey(engine::KeyCode::Menu, true);
  engine.RunFrame();
  EXPECT_TRUE(console->visible);
  EXPECT_EQ(console->scrollPosition.y, Console::kBottom) << "opening scrolls to the bottom";
  // The release in between makes the next key event a new press; it does not close the window
  // itself.
  engine::Input::QueueKey(engine::KeyCode::Menu, false);
  engine.RunFrame();
  engine::Input::QueueKey(engine::KeyCode::Menu, true);
  engine.RunFrame();
  EXPECT_FALSE(console->visible);

  TwoFingerSwipe(-150);
  EXPECT_TRUE(console->visible) << "both fingers down by more than 100 pixels";
  TwoFingerSwipe(150);
  EXPECT_FALSE(console->visible);
  // The window is closed at this point, so a swipe down that counted would open it.
  TwoFingerSwipe(-80);
  EXPECT_FALSE(console->visible) << "a short swipe does nothing";
}

TEST_F(ConsoleTest, TemplateWindowFollowsTheNewestRecordAndItsButtonsWork) {
  auto templ = engine::Template::Load("Common/UI/Console");
  ASSERT_TRUE(templ.Ok()) << templ.ErrorText();
  root = *engine::Instantiate(**templ);
  engine.RunFrame();
  auto* console = root->GetComponentInChildren<Console>();
  ASSERT_TRUE(console);
  // Stops the test here if the template leaves one of these links empty, since they are followed
  // below.
  ASSERT_TRUE(console->window && console->scrollView && console->logLabel && console->toggleButton);
  EXPECT_FALSE(console->window->gameObject()->activeSelf());
  // The margin is 20, so a 1080 x 1920 screen gives a window of 1040 x 1850.
  EXPECT_FLOAT_EQ(console->window->sizeDelta().x, 1080 - 2 * Console::margin);
  EXPECT_FLOAT_EQ(console->window->sizeDelta().y, 1920 - 70);

  console->toggleButton->onClick.Invoke();
  engine.RunFrame();
  EXPECT_TRUE(console->window->gameObject()->activeSelf());
  // 80 lines are more than the viewport can show; without that there would be nothing to scroll
  // and the position checks would prove nothing.
  for (int i = 0; i < 80; ++i) engine::Log::Info("line " + std::to_string(i));
  engine.RunFrame();
  engine.RunFrame();
  EXPECT_NE(console->logLabel->text().find("line 79"), std::string::npos);
  EXPECT_GT(console->scrollView->content()->rect().height, console->scrollView->viewport()->rect().height);
  EXPECT_NEAR(console->scrollView->normalizedPosition().y, 0, 1e-3) << "the newest line stays in view";
  // 0 is the bottom of the list and 0.5 its middle. The check below asks only for more than 0.4,
  // because the added line makes the content longer and may shift the position slightly.
  console->scrollView->SetNormalizedPosition({0, 0.5f});
  engine.RunFrame();
  engine::Log::Info("line 80");
  engine.RunFrame();
  EXPECT_GT(console->scrollView->normalizedPosition().y, 0.4f) << "a list scrolled up by the player stays put";

  const glm::vec2 placed = console->window->anchoredPosition();
  // The y is negative because it is measured upwards from the top edge.
  EXPECT_EQ(placed, glm::vec2(Console::margin, -50)) << "20 from the left, 50 from the top";
  engine::PointerEventData drag;
  drag.delta = {30, -40};
  // The drag handler is called directly, and its delta is added to the window's position
  // unchanged.
  console->titleBar->gameObject()->GetComponent<WindowDragBar>()->OnDrag(drag);
  EXPECT_EQ(console->window->anchoredPosition(), placed + glm::vec2(30, -40)) << "the title bar drags the window";

  console->collapseToggle->SetIsOn(true);
  EXPECT_TRUE(console->collapse);
  // Clearing empties the records, and the label is checked after a frame has passed.
  console->clearButton->onClick.Invoke();
  engine.RunFrame();
  EXPECT_TRUE(console->logs.empty());
  EXPECT_EQ(console->logLabel->text(), "");
  console->releaseButton->onClick.Invoke();
  engine.RunFrame();
  // The toggle button still closes the window after the release button has been used.
  console->toggleButton->onClick.Invoke();
  engine.RunFrame();
  EXPECT_FALSE(console->window->gameObject()->activeSelf());
}

}  // namespace
}  // namespace widgets_testing
