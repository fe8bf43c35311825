/*
 * Checks how LevelMgr maps a level number to a place in its list and how it builds that list from
 * JSON. Numbers start at 1 and wrap both ways, so the position is (number - 1) modulo the count,
 * taken as non-negative. The stored `no` plays no part in the look-up.
 */
#include "game/puzzle/level_mgr.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "tests/framework/core/log_capture.h"

namespace {

// A list of `count` levels whose `no` fields run backwards, so look-ups by position show.
LevelMgr Backwards(int count) {
  std::vector<Level> levels;
  for (int i = 0; i < count; ++i) levels.push_back(Level{count - i, {LevelColumn{{i % 7}}}});
  return LevelMgr(std::move(levels));
}

// Undoes the numbering of Backwards: in a list of 300, position 0 holds no 300, and 300 - 300 = 0.
// The list must not be empty, because LevelAt then returns null.
int PositionOf(const LevelMgr& list, int no) { return static_cast<int>(list.Count()) - list.LevelAt(no)->no; }

TEST(LevelMgrTest, NumbersPastTheEndWrapAroundTheList) {
  const LevelMgr list = Backwards(300);
  const std::pair<int, int> cases[] = {{1, 0}, {2, 1}, {300, 299}, {301, 0}, {600, 299}, {601, 0}, {1000, 99}};
  for (const auto& [no, position] : cases) EXPECT_EQ(PositionOf(list, no), position) << no;
}

TEST(LevelMgrTest, NumbersBelowOneCountBackAndAnEmptyListGivesNone) {
  const LevelMgr list = Backwards(300);
  EXPECT_EQ(PositionOf(list, 0), 299);
  EXPECT_EQ(PositionOf(list, -300), 299);
  // Subtracting 1 from this number does not fit in an int, so the look-up has to avoid that
  // overflow to reach 51.
  EXPECT_EQ(PositionOf(list, std::numeric_limits<int>::min()), 51);  // (INT_MIN - 1) mod 300
  EXPECT_EQ(LevelMgr({}).LevelAt(1), nullptr);
}

TEST(LevelMgrTest, TheListIsReadByPositionWhateverItsNumbersSay) {
  const LevelMgr list = LevelMgr::FromJson(R"([
    {"no": 9, "map": [{"values": [0, 1, 1, 0]}, {"values": [1, 0, 0, 1]}, {"values": []}]},
    {"no": 3, "map": [{"values": [2]}]}])");
  ASSERT_EQ(list.Count(), 2u);
  EXPECT_EQ(list.LevelAt(1)->no, 9);
  ASSERT_EQ(list.LevelAt(1)->map.size(), 3u);
  EXPECT_EQ(list.LevelAt(1)->map[1].values, (std::vector<int>{1, 0, 0, 1}));
  // An empty bottle keeps its column, so the later bottles would not shift.
  EXPECT_TRUE(list.LevelAt(1)->map[2].values.empty());
  EXPECT_EQ(list.LevelAt(2)->no, 3);
}

TEST(LevelMgrTest, ABottleOfMoreThanFourLayersKeepsItsFirstFourAndBadTextGivesAnEmptyList) {
  framework_testing::LogCapture log;
  const LevelMgr list = LevelMgr::FromJson(R"([{"no": 1, "map": [{"values": [0, 1, 2, 3, 4, 5]}]}])");
  EXPECT_EQ(list.LevelAt(1)->map[0].values, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_TRUE(log.HasError("6 layers"));
  EXPECT_EQ(LevelMgr::FromJson("[{\"no\": 1,").Count(), 0u);
}

TEST(LevelMgrTest, TheBuiltInListLoadsItsFourHundredLevels) {
  framework_testing::LogCapture log;
  ASSERT_EQ(LevelMgr::Instance().Count(), 400u);
  EXPECT_TRUE(log.errors.empty());
  const Level* first = LevelMgr::GetLevel(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->no, 1);
  EXPECT_FALSE(first->map.empty());
  // (401 - 1) mod 400 = 0, and the equal pointers show that both calls return the same stored
  // level.
  EXPECT_EQ(LevelMgr::GetLevel(401), first);
}

}  // namespace
