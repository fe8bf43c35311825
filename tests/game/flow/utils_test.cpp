#include "game/flow/utils.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/wall_clock.h"

namespace {

struct TimeTextCase {
  double seconds;
  std::string clock, withUnits;
};

TEST(UtilsTimeText, ClockAndUnitTextsSwitchFormAtTheMinuteAndTheHour) {
  const std::vector<TimeTextCase> cases = {
      {0, "00:00", "00s"},           {5, "00:05", "05s"},          {59, "00:59", "59s"},
      {65, "01:05", "01m:05s"},      {3599, "59:59", "59m:59s"},   {3600, "01:00:00", "01h:00m:00s"},
      {3661, "01:01:01", "01h:01m:01s"}, {90000, "25:00:00", "25h:00m:00s"},
      {59.6, "00:59", "59s"},  // parts are whole seconds, never rounded up
  };
  for (const TimeTextCase& c : cases) {
    EXPECT_EQ(Utils::GetTimeText(c.seconds), c.clock) << c.seconds << " s as a clock";
    EXPECT_EQ(Utils::GetTimeText_sym(c.seconds), c.withUnits) << c.seconds << " s with units";
  }
}

TEST(UtilsTimeText, ADayOfSecondsCountsAsHoursNotAsDays) {
  // Days alone (no hours left over) must still take the hour form.
  EXPECT_EQ(Utils::GetTimeText(86400), "24:00:00");
  EXPECT_EQ(Utils::GetTimeText_sym(86400 + 61), "24h:01m:01s");
}

struct WeightCase {
  std::vector<int> weights;
  float draw;
  int index;
};

TEST(UtilsRandomByWeight, TheFirstRunningSumAboveTheDrawWinsElseTheLastIndex) {
  const std::vector<WeightCase> cases = {
      {{0, 0}, 0.5f, 1},        // nothing weighs: the last index
      {{1, 0}, 0.0f, 0},        {{1, 0}, 0.999f, 0},
      {{1, 0}, 1.0f, 1},        // a draw of exactly the total passes every sum
      {{1, 1, 2}, 0.49f, 1},    {{1, 1, 2}, 0.5f, 2},  // a sum equal to the draw is not above it
      {{5}, 0.3f, 0},           {{}, 0.5f, -1},
  };
  for (const WeightCase& c : cases) {
    EXPECT_EQ(Utils::RandomByWeight(c.weights, c.draw), c.index)
        << "weights of " << c.weights.size() << " with draw " << c.draw;
  }
}

TEST(UtilsRandomByWeight, RandomDrawsStayInsideTheListAndSkipZeroWeights) {
  for (int i = 0; i < 200; ++i) {
    const int index = Utils::RandomByWeight({0, 3, 0, 1});
    EXPECT_TRUE(index == 1 || index == 3) << "index " << index << " has no weight";
  }
}

TEST(UtilsToSecond, TruncatesTowardZero) {
  EXPECT_EQ(Utils::ToSecond(DateTime{1999}), 1);
  EXPECT_EQ(Utils::ToSecond(DateTime{-1999}), -1);
  EXPECT_EQ(Utils::ToSecond(DateTime{1767225600123}), 1767225600);
}

TEST(UtilsDayString, TheDayKeyIsTheUtcDateEvenWhereTheLocalDateIsAhead) {
  // 2025-12-31 23:30 UTC is already 2026-01-01 07:30 at UTC+8.
  engine::WallClock::SetUtcSource([] { return std::int64_t{1767223800000}; });
  engine::WallClock::SetZoneOffset(480);
  EXPECT_EQ(Utils::GetNowDateDayString(), "2025-12-31");
  engine::WallClock::SetZoneOffset(-300);
  EXPECT_EQ(Utils::GetNowDateDayString(), "2025-12-31");
  engine::WallClock::SetUtcSource(nullptr);
  engine::WallClock::SetZoneOffset(std::nullopt);
}

}  // namespace
