/*
 * Checks the static helpers of Utils one by one, mostly through tables of inputs and expected
 * results that a loop runs through, naming the failing input in the message. The helpers cover
 * time texts, weighted choice, whole seconds, the day key, colour parsing, bar offsets and finding
 * a component below an object. Most are plain functions of their arguments, but the day key reads
 * the process-wide wall clock, which its test overrides and then puts back. Colour parsing and the
 * component search also report bad input to the log, so those tests capture it and check the
 * message together with the returned value.
 */
#include "game/flow/utils.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/wall_clock.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "tests/framework/core/log_capture.h"

namespace {

struct TimeTextCase {
  // Fractions are allowed, so that a case such as 59.6 can show that the time is cut to 59 and not
  // rounded over the minute.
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
  // 86461 seconds are 24 whole hours with 61 seconds left over, which split into one minute and
  // one second.
  EXPECT_EQ(Utils::GetTimeText_sym(86400 + 61), "24h:01m:01s");
}

struct WeightCase {
  std::vector<int> weights;
  // A fraction of the total weight. For weights 1, 1, 2 the running sums are 1, 2, 4: a draw of
  // 0.49 stands for 1.96 and stops at index 1, while 0.5 stands for 2 and goes on to index 2.
  float draw;
  // The expected position in the list; -1 means the list was empty and there was nothing to
  // choose.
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
    // The running sums are 0, 3, 3 and 4. Index 0 can't win because a sum of 0 is above no draw,
    // and index 2 can't because index 1 reaches the same sum first.
    const int index = Utils::RandomByWeight({0, 3, 0, 1});
    EXPECT_TRUE(index == 1 || index == 3) << "index " << index << " has no weight";
  }
}

TEST(UtilsToSecond, TruncatesTowardZero) {
  EXPECT_EQ(Utils::ToSecond(DateTime{1999}), 1);
  // Rounding down would give -2 here, so this case tells the two ways of dropping the milliseconds
  // apart.
  EXPECT_EQ(Utils::ToSecond(DateTime{-1999}), -1);
  EXPECT_EQ(Utils::ToSecond(DateTime{1767225600123}), 1767225600);
}

TEST(UtilsDayString, TheDayKeyIsTheUtcDateEvenWhereTheLocalDateIsAhead) {
  // 2025-12-31 23:30 UTC is already 2026-01-01 07:30 at UTC+8.
  engine::WallClock::SetUtcSource([] { return std::int64_t{1767223800000}; });
  engine::WallClock::SetZoneOffset(480);
  EXPECT_EQ(Utils::GetNowDateDayString(), "2025-12-31");
  // At 300 minutes behind UTC the local time is 18:30 on the same date. The key has to stay
  // unchanged on both sides of UTC.
  engine::WallClock::SetZoneOffset(-300);
  EXPECT_EQ(Utils::GetNowDateDayString(), "2025-12-31");
  // The time source and the zone offset are static and outlive this test. Left in place, they
  // would fix the date for the tests that run after it.
  engine::WallClock::SetUtcSource(nullptr);
  engine::WallClock::SetZoneOffset(std::nullopt);
}

struct HexCase {
  std::string hex;
  // No value means that the text must be refused, which the loop also takes as the sign that an
  // error must be logged.
  std::optional<engine::Color> colour;
};

TEST(UtilsHexToColor, PrefixesAreDroppedAlphaOnlyFromEightDigitsAndBadTextIsRefused) {
  const std::vector<HexCase> cases = {
      {"FF8000", engine::Color::Bytes(255, 128, 0)},
      {"#ff800080", engine::Color::Bytes(255, 128, 0, 128)},
      {"0x1A2b3C", engine::Color::Bytes(26, 43, 60)},
      {"0x#10203040", engine::Color::Bytes(16, 32, 48, 64)},  // both prefixes go
      {"10#20#30", engine::Color::Bytes(16, 32, 48)},          // "#" anywhere goes
      {"1020304", engine::Color::Bytes(16, 32, 48)},           // seven digits: the seventh is ignored
      {"102030405", engine::Color::Bytes(16, 32, 48)},         // nine: no alpha, rest ignored
      {"102030zz9", engine::Color::Bytes(16, 32, 48)},         // ignored digits are not read
      {"", std::nullopt},
      {"#FFF", std::nullopt},       // the short form is not read
      {"0x12345", std::nullopt},
      {"GG0000", std::nullopt},
      {"10203zz0", std::nullopt},   // eight digits with a bad alpha pair
      {"12 456", std::nullopt},
      {"\xC3\xA9\xC3\xA9\xC3\xA9", std::nullopt},  // six bytes that are no digits
  };
  for (const HexCase& c : cases) {
    // A new capture for each case keeps the error of one refused text from being counted against
    // the next text.
    framework_testing::LogCapture log;
    EXPECT_EQ(Utils::HexToColor(c.hex), c.colour) << '"' << c.hex << '"';
    // The comparison works both ways: a refused text must log the error and an accepted one must
    // not.
    EXPECT_EQ(log.HasError("not a hexadecimal colour"), !c.colour) << '"' << c.hex << '"';
  }
}

TEST(UtilsGetFillX, AFullOrOverfullBarSitsAtZeroAndAPartBarMovesLeftByTheMissingPart) {
  const std::vector<std::vector<float>> cases = {
      // width, fill, offset
      {200, 1, 0}, {200, 1.5f, 0}, {200, 0.25f, -150}, {200, 0, -200}, {200, -0.5f, -300}, {0, 0.5f, 0},
  };
  for (const std::vector<float>& c : cases) {
    // The offset is width * (fill - 1), held at 0 from above only: 200 wide and a quarter full
    // gives -150, while a fill of -0.5 goes on past the full width to -300.
    EXPECT_FLOAT_EQ(Utils::GetFillX(c[0], c[1]), c[2]) << "width " << c[0] << " fill " << c[1];
  }
}

TEST(UtilsFind, AChildsComponentOrNothingWithTheMissingPathOrTypeLogged) {
  engine::Engine engine;
  engine::GameObject* root = engine::GameObject::Create("root");
  engine::GameObject* panel = engine::GameObject::Create("Panel", root->transform());
  engine::Text* label = engine::GameObject::Create("label", panel->transform())->AddComponent<engine::Text>();

  framework_testing::LogCapture log;
  EXPECT_EQ(Utils::Find<engine::Text>(root, "Panel/label"), label);
  EXPECT_TRUE(log.errors.empty());

  EXPECT_EQ(Utils::Find<engine::Text>(root, "Panel/missing"), nullptr);
  EXPECT_TRUE(log.HasError("找不到改控件! Panel/missing"));
  // The path leads to an object this time, but that object has no Text, so the message names the
  // type instead of the path.
  EXPECT_EQ(Utils::Find<engine::Text>(root, "Panel"), nullptr);
  EXPECT_TRUE(log.HasError("没有组件! <Text>"));
  EXPECT_EQ(Utils::Find<engine::Text>(nullptr, "Panel/label"), nullptr) << "no object finds nothing";
  engine::GameObject::Destroy(root);
}

}  // namespace
