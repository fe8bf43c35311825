// TimerText: the text forms of the show flags, small corrections, and the clock on game time.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "framework/widgets/timer_text.h"
#include "tests/framework/widgets/widgets_fixture.h"

namespace widgets_testing {
namespace {

// Drives a TimerText that writes to the Text on the same object, and reads the result through
// Shown(). The form tests set the flags and the value directly and call UpdateText(), while
// SetTime and AddTime refresh the text themselves. The clock tests call Run() and advance game
// time, checking at half seconds so that a check never coincides with a tick.
class TimerTextTest : public WidgetsTest {
 protected:
  TimerTextTest() {
    root = Build(R"({"name": "Clock", "transform": {"type": "RectTransform"},
                     "components": [{"type": "Text"}, {"type": "TimerText"}]})");
    timer = root->GetComponent<TimerText>();
    engine.RunFrame();
  }
  std::string Shown() const { return root->GetComponent<engine::Text>()->text(); }

  engine::GameObject* root = nullptr;
  TimerText* timer = nullptr;
};

// The flags pick one of a few fixed forms; seconds is the value shown, and the last two fields are
// its text without and with unit letters.
struct FormCase {
  bool day, hour, minute, second;
  std::int64_t seconds;
  const char* plain;
  const char* withUnits;
};

TEST_F(TimerTextTest, FlagsChooseTheForm) {
  // 90061 is 86400 + 3600 + 60 + 1, one of each unit, so without the day it reads 25 hours. 3725
  // is 1 h 2 min 5 s, and the hour is dropped when it is not shown. Combinations without a form of
  // their own fall back to the bare number of seconds.
  const std::vector<FormCase> cases = {
      {true, true, true, true, 90061, "01:01:01:01", "01d:01h:01m:01s"},
      {false, true, true, true, 90061, "25:01:01", "25h:01m:01s"},
      {true, true, true, false, 90061, "01:01", "01h:01m"},  // hours of the day, days dropped
      {false, false, true, true, 3725, "02:05", "02m:05s"},
      {true, false, true, true, 90061, "01:01", "01m:01s"},
      {true, true, false, false, 75, "75", "75S"},
      {false, true, false, true, 75, "75", "75S"},
      {true, false, false, true, 75, "75", "75S"},
      {false, false, false, false, 0, "0", "0S"},
  };
  for (const FormCase& c : cases) {
    timer->showDay = c.day;
    timer->showHour = c.hour;
    timer->showMinute = c.minute;
    timer->showSecond = c.second;
    timer->timeValue = c.seconds;
    for (bool units : {false, true}) {
      timer->setShowHMS(units);
      timer->UpdateText();
      EXPECT_EQ(Shown(), units ? c.withUnits : c.plain)
          << c.day << c.hour << c.minute << c.second << " " << c.seconds << (units ? " with units" : "");
    }
  }
}

TEST_F(TimerTextTest, SetTimeIgnoresSmallCorrectionsAndClampsAtZero) {
  // A change of 2 is ignored, while the countdown test below relies on 3 being accepted from zero.
  timer->SetTime(2);
  EXPECT_EQ(timer->timeValue, 0);
  EXPECT_EQ(Shown(), "") << "nothing was shown for an ignored value";
  timer->SetTime(5);
  EXPECT_EQ(timer->timeValue, 5);
  EXPECT_EQ(Shown(), "00:00:00:05");
  timer->SetTime(-40);
  EXPECT_EQ(timer->timeValue, 0);
  EXPECT_EQ(Shown(), "00:00:00:00");
  timer->AddTime(1);
  EXPECT_EQ(Shown(), "00:00:00:01") << "adding skips the correction check";
}

TEST_F(TimerTextTest, ValuesAtTheEndsOfTheRangeHoldThere) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  // The smallest value has no positive counterpart in 64 bits, so it must be clamped without being
  // negated.
  timer->SetTime(std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(timer->timeValue, 0);
  timer->SetTime(kMax);
  EXPECT_EQ(timer->timeValue, kMax);
  // The sum does not fit in 64 bits and has to stay at the largest value instead of wrapping
  // round.
  timer->AddTime(kMax);
  EXPECT_EQ(timer->timeValue, kMax);
  timer->Run();
  engine.RunSeconds(1.5);
  EXPECT_EQ(timer->timeValue, kMax) << "counting up stops at the largest value";
  EXPECT_EQ(Shown(), "106751991167300:15:30:07");
}

TEST_F(TimerTextTest, CountDownShowsZeroForASecondThenCompletesOnce) {
  int completions = 0;
  timer->countUp = false;
  // With only seconds shown the text is the bare number, which keeps the expected list short.
  timer->showDay = timer->showHour = timer->showMinute = false;
  timer->setCountDownComplete([&] { ++completions; });
  timer->SetTime(3);
  timer->Run();
  std::vector<std::string> seen{Shown()};
  engine.RunSeconds(0.5);  // checks fall between ticks
  for (int second = 1; second <= 4; ++second) {
    engine.RunSeconds(1.0);
    seen.push_back(Shown());
    // Ticks bring 3 down to 0 at the third second; the fourth finds zero and completes.
    EXPECT_EQ(completions, second == 4 ? 1 : 0) << "after " << second << " s";
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"3", "2", "1", "0", "0"}));
  EXPECT_FALSE(timer->isRunning);
  engine.RunSeconds(3.0);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(timer->timeValue, 0);
}

// The clock starts at zero, so its first tick completes. The handler then adds 2 and runs it
// again, which takes two ticks to reach zero and a third to complete. The restart holds only if
// the clock counts as stopped before the handler is called.
TEST_F(TimerTextTest, CompletionMayStartTheClockAgain) {
  int completions = 0;
  timer->countUp = false;
  timer->setCountDownComplete([&] {
    if (++completions == 1) {
      timer->AddTime(2);
      timer->Run();
    }
  });
  timer->Run();
  engine.RunSeconds(1.5);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(timer->isRunning);
  engine.RunSeconds(2.0);
  EXPECT_EQ(timer->timeValue, 0);
  engine.RunSeconds(1.0);
  EXPECT_EQ(completions, 2);
  EXPECT_FALSE(timer->isRunning);
}

TEST_F(TimerTextTest, CountsUpOnGameTimeUntilStoppedOrDisabled) {
  timer->Run();
  timer->Run();  // a second call must not start a second clock
  engine.RunSeconds(2.5);
  // Two clocks would have counted to 4.
  EXPECT_EQ(timer->timeValue, 2);

  engine::Time::SetTimeScale(0);
  engine.RunSeconds(2.0);
  // The time scale is shared by the whole engine, so it is put back before the clock is used
  // again.
  engine::Time::SetTimeScale(1);
  EXPECT_EQ(timer->timeValue, 2) << "paused game time stops the clock";

  timer->SetEnabled(false);
  EXPECT_FALSE(timer->isRunning);
  engine.RunSeconds(2.0);
  timer->SetEnabled(true);
  engine.RunSeconds(2.0);
  EXPECT_EQ(timer->timeValue, 2) << "enabling again does not restart it";

  timer->Run();
  // A restart begins a new second, so 1.5 s gives one tick, from 2 to 3.
  engine.RunSeconds(1.5);
  EXPECT_EQ(timer->timeValue, 3);
  timer->Stop();
  engine.RunSeconds(2.0);
  EXPECT_EQ(timer->timeValue, 3);
  EXPECT_EQ(Shown(), "00:00:00:03");
}

}  // namespace
}  // namespace widgets_testing
