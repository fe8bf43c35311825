// The loading screen's rules apart from the screen: the bar's steps, the activation gates and the
// day of play.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/io/stores.h"
#include "framework/core/app_stores.h"
#include "framework/core/common_prefs_mgr.h"
#include "game/data/game_prefs.h"
#include "game/flow/loading_bar.h"
#include "game/flow/play_day.h"
#include "game/flow/start_gates.h"
#include "tests/engine/io/temp_folder.h"

namespace {

// Each step stands for a sixtieth of a second, so a frame count divided by 60 reads as seconds of
// filling.
constexpr float kFrame = 1.0f / 60;

/// Steps a bar at 60 frames a second until it is finished; the frames' percentages in order.
std::vector<int> FillAtSixtyFps(LoadingBar& bar, int* framesToFull) {
  std::vector<int> shown;
  // 3600 frames are one simulated minute. A bar that stalls ends the loop there and reports -1
  // instead of hanging the test.
  for (int frame = 1; frame <= 60 * 60; ++frame) {
    // Step returns true on the call after the one that reached 1, so a finish at frame N leaves N
    // - 1 percentages, the last of them 100.
    if (bar.Step(kFrame)) {
      *framesToFull = frame;
      return shown;
    }
    shown.push_back(bar.Percent());
  }
  *framesToFull = -1;
  return shown;
}

TEST(LoadingBarTest, TheBasePaceFillsAtAboutNinePointSixSecondsWithTheSpeedStillAboveZero) {
  LoadingBar bar;
  int frames = 0;
  std::vector<int> shown = FillAtSixtyFps(bar, &frames);
  ASSERT_GT(frames, 0) << "the bar never filled: it stalled with the speed at or below zero";
  EXPECT_NEAR(frames / 60.0, 9.6, 0.1);
  EXPECT_GT(bar.speed, 0) << "the progress must reach 1 before the speed runs out";
  EXPECT_TRUE(bar.finished);
  EXPECT_EQ(bar.Step(kFrame), false) << "a finished bar reports its end once";

  // size() is unsigned: with fewer than two entries, size() - 2 would wrap round and index far
  // outside the vector.
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown[shown.size() - 2], 99) << "just under 1 is truncated to 99";
  EXPECT_EQ(shown.back(), 100) << "the step that reaches 1 shows 100";
  for (size_t i = 1; i < shown.size(); ++i) ASSERT_LE(shown[i - 1], shown[i]) << "frame " << i;
}

TEST(LoadingBarTest, TheSpeedUpFillsInAFewSecondsAndThePercentNeverPassesAHundred) {
  LoadingBar bar;
  // One second at the base pace comes first. FillAtSixtyFps counts from 1 again, so the
  // three-second limit below leaves this second out.
  for (int frame = 0; frame < 60; ++frame) bar.Step(kFrame);
  bar.acceleration = LoadingBar::kSpeedUp;
  int frames = 0;
  std::vector<int> shown = FillAtSixtyFps(bar, &frames);
  ASSERT_GT(frames, 0);
  EXPECT_LT(frames / 60.0, 3.0);
  EXPECT_GT(bar.progress, 1.0f) << "the last step overshoots";
  EXPECT_EQ(shown.back(), 100);
}

TEST(StartGatesTest, ActivationStartsOnceAtTheEventThatCompletesTimeAndBarWhateverTheOrder) {
  enum Event { Bar, Time, Ab };
  const std::vector<std::vector<Event>> orders = {{Bar, Time, Ab}, {Bar, Ab, Time}, {Time, Bar, Ab},
                                                  {Time, Ab, Bar}, {Ab, Bar, Time}, {Ab, Time, Bar}};
  for (const std::vector<Event>& order : orders) {
    StartGates gates;
    int started = 0;
    for (Event event : order) {
      // Read before the event sets its gate, so `completes` is true for just one event in an
      // order. In Bar, Ab, Time that is Time; in Bar, Time, Ab it is Time again, and Ab then finds
      // `before` already true. Ab opens neither gate here.
      const bool before = gates.bProgress && gates.bGetTime;
      if (event == Bar) gates.bProgress = true;
      if (event == Time) gates.bGetTime = true;
      const bool completes = !before && gates.bProgress && gates.bGetTime;
      const bool fresh = gates.TryStart();
      started += fresh;
      EXPECT_EQ(fresh, completes) << "event " << event << " in order " << order[0] << order[1] << order[2];
      EXPECT_FALSE(gates.TryStart()) << "asking again never starts twice";
    }
    EXPECT_EQ(started, 1);
  }
}

class PlayDayTest : public ::testing::Test {
 protected:
  PlayDayTest() {
    AppStores::Use(engine::Stores::Open(folder.Path()));
    CommonPrefsMgr::Instance().CleanRecord();
  }
  // The destructor body runs before the members are destroyed, so the store is let go while its
  // folder still exists.
  ~PlayDayTest() override { AppStores::Use(nullptr); }

  engine::test::TempFolder folder;
  engine::Engine engine;
};

TEST_F(PlayDayTest, TwoLaunchesOnOneUtcDateCountOneDayAndTheNextDateAnother) {
  std::vector<std::string> events;
  auto report = [&](const std::string& name) { events.push_back(name); };
  GamePrefs& prefs = GamePrefs::Instance();
  CountPlayDay(prefs, "2026-12-27", report);
  CountPlayDay(prefs, "2026-12-27", report);
  EXPECT_EQ(prefs.GameDayCount(), 1);
  CountPlayDay(prefs, "2026-12-28", report);
  EXPECT_EQ(prefs.GameDayCount(), 2);
  // The second launch on the first date adds no event; the number in the name is the day count
  // after counting.
  EXPECT_EQ(events, (std::vector<std::string>{"stay_1", "stay_2"}));
}

}  // namespace
