// Weighted draws over a config table, with a scripted uniform source where the odds matter.
#include "framework/core/random_mgr.h"

#include <gtest/gtest.h>

#include <brimful/scramble_key.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/random.h"
#include "framework/core/random_cfg.h"
#include "tests/framework/core/log_capture.h"

namespace {

// The scripted values must be in place before a draw and are used up one by one; once they run
// out, the fixed seed keeps the remaining draws the same in each run.
class RandomMgrTest : public ::testing::Test {
 protected:
  // Draws take the scripted values first, then a seeded generator's.
  RandomMgrTest() : draw(tables, [this] { return NextUniform(); }) {
    log.errors.clear();  // the tables' own complaint about having no message table
  }

  float NextUniform() {
    if (scripted.empty()) return random.Value();
    const float u = scripted.front();
    scripted.pop_front();
    return u;
  }
  void Table(std::string_view json) { tables.InitCoinfig<RandomCfg>(json); }
  // The distinct keys of many single draws.
  template <class Draw>
  std::set<int> Seen(Draw&& once, int draws = 300) {
    // The expected sets are exact, so each possible row must turn up. The rarest here has a chance
    // of 1 in 6, and missing it 300 times in a row is out of the question in practice.
    std::set<int> seen;
    for (int i = 0; i < draws; ++i) {
      if (std::optional<int> key = once()) seen.insert(*key);
    }
    return seen;
  }

  // Members are built in this order: the log must be listening before the tables raise their
  // complaint, and the script and generator must exist before the draw object whose source reads
  // them.
  framework_testing::LogCapture log;
  ConfigMgr tables{[](const std::string&) { return std::nullopt; }, std::u16string(brimful::kScrambleKey)};
  std::deque<float> scripted;
  engine::Random random{11};
  RandomMgr draw;
};

TEST_F(RandomMgrTest, EachRowTakesTheStretchOfItsWeightInTableOrder) {
  Table(R"([{"key": 1, "group": 1, "weight": 1}, {"key": 2, "group": 1, "weight": 3},
            {"key": 3, "group": 1, "weight": 6}])");
  // u x 10 cut to a whole number: 0 is the first row, 1 to 3 the second, 4 to 9 the third; u = 1
  // lands past the last stretch and draws no row.
  const std::pair<float, std::optional<int>> cases[] = {{0.0f, 1},  {0.05f, 1}, {0.15f, 2},  {0.35f, 2},
                                                        {0.45f, 3}, {0.95f, 3}, {1.0f, std::nullopt}};
  for (const auto& [u, key] : cases) {
    scripted = {u};
    EXPECT_EQ(draw.Range<RandomCfg>(1, {}, false), key) << "u = " << u;
  }
  // In a series a draw of u = 1 gives nothing and the next draw goes on.
  scripted = {1.0f, 0.0f};
  // The arguments after the group are the number of draws, whether repeats are allowed and whether
  // special rows take part. The empty draw uses up its turn, so two draws give one key.
  EXPECT_EQ(draw.Range<RandomCfg>(1, 2, false, false), (std::vector<int>{1}));
}

TEST_F(RandomMgrTest, RowsWithoutAChanceAreNeverDrawnAndANegativeWeightCountsAsNone) {
  Table(R"([{"key": 1, "weight": 3}, {"key": 2, "weight": -1}, {"key": 3, "weight": 2}, {"key": 4, "weight": 0}])");
  // Total 5: r 0 to 2 is the first row, 3 and 4 the third.
  const std::pair<float, int> cases[] = {{0.5f, 1}, {0.7f, 3}, {0.99f, 3}};
  for (const auto& [u, key] : cases) {
    scripted = {u};
    EXPECT_EQ(draw.Range<RandomCfg>(0, {}, false), key) << "u = " << u;
  }
  // Loading again replaces the earlier rows. The total is now 0, so there is nothing to draw, in a
  // single draw or in a series.
  Table(R"([{"key": 1, "weight": 0}, {"key": 2, "weight": -4}])");
  EXPECT_EQ(draw.Range<RandomCfg>(0, {}, false), std::nullopt);
  EXPECT_TRUE(draw.Range<RandomCfg>(0, 3, false, false).empty());
}

TEST_F(RandomMgrTest, SwitchedOffRowsOtherGroupsAndUnaskedSpecialRowsStayOut) {
  Table(R"([{"key": 1, "group": 1, "weight": 1}, {"key": 2, "group": 1, "weight": 5, "effective": false},
            {"key": 3, "group": 2, "weight": 5}, {"key": 4, "group": 1, "weight": 5, "bSpecial": true}])");
  EXPECT_EQ(Seen([&] { return draw.Range<RandomCfg>(1, {}, false); }), (std::set<int>{1}));
  EXPECT_EQ(Seen([&] { return draw.Range<RandomCfg>(1, {}, true); }), (std::set<int>{1, 4}));
  // Group -1 means rows of every group. Key 2 is switched off and key 4 is special, which leaves 1
  // and 3.
  EXPECT_EQ(Seen([&] { return draw.Range<RandomCfg>(-1, {}, false); }), (std::set<int>{1, 3}));
  EXPECT_EQ(Seen([&] { return draw.Range<RandomCfg>(-1, {1, 3}, true); }), (std::set<int>{4}));
  // Excluding the only row that could be drawn gives no key and logs that nothing is left.
  EXPECT_EQ(draw.Range<RandomCfg>(1, {1}, false), std::nullopt);
  EXPECT_TRUE(log.HasError("已经没有物品可抽: group = 1, times = 1"));
}

TEST_F(RandomMgrTest, ASeriesWithoutRepeatsGivesEachRowOnceUntilTheRowsRunOut) {
  Table(R"([{"key": 1, "group": 1, "weight": 1}, {"key": 2, "group": 1, "weight": 1},
            {"key": 3, "group": 1, "weight": 1}, {"key": 9, "group": 2, "weight": 1}])");
  for (int run = 0; run < 20; ++run) {
    // As many draws as rows, so each run must give all three, in an order that varies; sorting
    // makes the comparison independent of it. Key 9 belongs to another group and must not appear.
    std::vector<int> keys = draw.Range<RandomCfg>(1, 3, false, false);
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<int>{1, 2, 3}));
  }
  EXPECT_TRUE(log.errors.empty());

  // The caller's exclusion list leaves two rows for three draws.
  std::vector<int> keys = draw.RangeInternal<RandomCfg>(1, 3, false, false, {2});
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(keys, (std::vector<int>{1, 3}));
  // The number in the message is the count of draws still due, the failing one included: draws 3
  // and 2 succeed, and the one at 1 finds no row.
  EXPECT_TRUE(log.HasError("已经没有物品可抽: group = 1, times = 1"));
}

TEST_F(RandomMgrTest, ASeriesWithRepeatsMayGiveARowAgainAndIgnoresTheExclusionList) {
  Table(R"([{"key": 1, "group": 1, "weight": 1}, {"key": 2, "group": 2, "weight": 1}])");
  EXPECT_EQ(draw.Range<RandomCfg>(1, 4, true, false), (std::vector<int>{1, 1, 1, 1}));
  // Key 1 is the only row of the group and is on the exclusion list, yet it is drawn twice, so the
  // list has no effect once repeats are allowed.
  EXPECT_EQ(draw.RangeInternal<RandomCfg>(1, 2, true, false, {1}), (std::vector<int>{1, 1}));
  EXPECT_TRUE(log.errors.empty());
}

TEST_F(RandomMgrTest, ADrawnRowTakesTheRowsItExcludesOutOfTheRestOfTheSeries) {
  Table(R"([{"key": 1, "weight": 1, "extraExcludeCondition": true}, {"key": 2, "weight": 1, "extraExcludeCondition": true},
            {"key": 3, "weight": 1}, {"key": 4, "weight": 1}])");
  // Weights 1 each: u 0.6 picks the third of four rows, u 0 the first.
  scripted = {0.6f};
  // Key 3 carries no flag itself, yet drawing it takes out both flagged rows. Only key 4 is left
  // for the second draw, whatever the generator gives, and the third draw, with 2 still due, finds
  // nothing.
  EXPECT_EQ(draw.Range<RandomCfg>(0, 4, false, false), (std::vector<int>{3, 4}));
  EXPECT_TRUE(log.HasError("已经没有物品可抽: group = 0, times = 2"));

  for (int run = 0; run < 10; ++run) {
    // Only the first draw is scripted. It takes key 1, which removes key 2, and the seeded
    // generator then orders 3 and 4, so the check fixes only the front key, the size and the
    // absence of 2.
    scripted = {0.0f};
    std::vector<int> keys = draw.Range<RandomCfg>(0, 4, false, false);
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys.front(), 1);
    EXPECT_EQ(std::count(keys.begin(), keys.end(), 2), 0) << "drawing one flagged row removes the other";
  }
}

TEST_F(RandomMgrTest, ADrawAmongListedKeysGivesOnlyThoseFromAnyGroup) {
  Table(R"([{"key": 1, "group": 1, "weight": 5}, {"key": 2, "group": 1, "weight": 1}, {"key": 3, "group": 2, "weight": 5},
            {"key": 5, "group": 3, "weight": 1}, {"key": 6, "group": 3, "weight": 5, "bSpecial": true}])");
  EXPECT_EQ(Seen([&] { return draw.Range<RandomCfg>(std::vector<int>{2, 5}, false); }), (std::set<int>{2, 5}));
  // Being listed does not let a special row in: key 6 needs the flag as well, as the next check
  // shows.
  EXPECT_EQ(Seen([&] { return draw.Range<RandomCfg>(std::vector<int>{2, 6}, false); }), (std::set<int>{2}));
  EXPECT_EQ(Seen([&] { return draw.Range<RandomCfg>(std::vector<int>{6}, true); }), (std::set<int>{6}));
  EXPECT_EQ(draw.Range<RandomCfg>(std::vector<int>{}, true), std::nullopt);
}

TEST_F(RandomMgrTest, NoDrawsAskedForIsLoggedAndGivesNothing) {
  Table(R"([{"key": 1, "weight": 1}])");
  for (int times : {0, -3}) {
    // Cleared in each round, so the message found must come from this call and not from the one
    // before.
    log.errors.clear();
    EXPECT_TRUE(draw.Range<RandomCfg>(0, times, false, false).empty());
    EXPECT_TRUE(log.HasError("抽奖次数不能为0"));
  }
}

TEST_F(RandomMgrTest, ANamedTableAndTheBuiltInOneAreDrawnFrom) {
  // The same row type can be loaded under a second name, and the draw must be given that name to
  // find it. With one row and no repeats, two draws give a single key.
  tables.InitCoinfig<RandomCfg>(R"([{"key": 7, "group": 4, "weight": 2}])", "BonusRandomCfg");
  EXPECT_EQ(draw.Range<RandomCfg>(4, 2, false, false, "BonusRandomCfg"), (std::vector<int>{7}));

  // A second capture starts empty, so the line logged by the draw above does not count against the
  // built-in table.
  framework_testing::LogCapture quiet;
  ConfigMgr builtIn(ConfigMgr::ResourceFolder(), std::u16string(brimful::kScrambleKey));
  const std::vector<std::shared_ptr<RandomCfg>> rows = builtIn.GetAllConfig<RandomCfg>();
  ASSERT_FALSE(rows.empty());
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(quiet.errors.empty()) << quiet.errors.front();
  EXPECT_TRUE(quiet.others.empty()) << quiet.others.front();
  RandomMgr shipped(builtIn, [this] { return random.Value(); });
  std::set<int> groups;
  for (const auto& row : rows) groups.insert(row->Group());
  for (int group : groups) {
    // Special rows are left out here, so each group in the built-in table needs at least one
    // ordinary row that is switched on and has a positive weight.
    EXPECT_TRUE(shipped.Range<RandomCfg>(group, {}, false).has_value()) << "group " << group << " has a drawable row";
  }
}

}  // namespace
