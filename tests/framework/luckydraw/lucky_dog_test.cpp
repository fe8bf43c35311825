// The lucky draw over an injected table and a fresh preference store.
#include <gtest/gtest.h>

#include <brimful/scramble_key.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/format.h"
#include "engine/core/engine.h"
#include "engine/io/stores.h"
#include "framework/core/app_stores.h"
#include "framework/core/common_prefs_mgr.h"
#include "framework/core/config_mgr.h"
#include "framework/luckydraw/lucky_dog_control.h"
#include "framework/luckydraw/lucky_dog_model.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/framework/core/log_capture.h"

namespace {

using Rows = LuckyDogModel::Rows;
// Serves both as the answer for "no limit" and as the upper end at which sums stop.
constexpr int kMaxInt = std::numeric_limits<int>::max();

// Doubled braces come out as single ones, and the numbered places are filled in argument order.
// The lottery type has a default so that tests about limits can leave it out.
std::string RowJson(int key, int group, int rewardType, int value, int limitInDay, int limitInLife, int lotteryType = 1) {
  return engine::Format(
      R"({{"key": {0}, "group": {1}, "rewardType": {2}, "value": {3}, "limitInDay": {4}, "limitInLife": {5}, "lotteryType": {6}}})",
      key, group, rewardType, value, limitInDay, limitInLife, lotteryType);
}

class LuckyDogTest : public ::testing::Test {
 protected:
  // The store in the test folder is put in place first, so that the cleaning works with that one.
  // CommonPrefsMgr is a single instance shared with other tests.
  LuckyDogTest() {
    AppStores::Use(engine::Stores::Open(folder.Path()));
    CommonPrefsMgr::Instance().CleanRecord();
  }
  // Runs before the members are destroyed, so the shared stores are let go while the folder still
  // exists.
  ~LuckyDogTest() override { AppStores::Use(nullptr); }

  // Replaces the whole table. A comma is added once the text is longer than the opening bracket:
  // two rows give "[r1,r2]", and no rows give "[]".
  void Table(const std::vector<std::string>& rows) {
    std::string json = "[";
    for (const std::string& row : rows) json += (json.size() > 1 ? "," : "") + row;
    ConfigMgr::Instance().InitCoinfig<LuckyDogCfg>(json + "]");
  }
  // Reads the table anew on each call, so rows fetched before a Table() call are not those of the
  // new table.
  static Rows All() { return ConfigMgr::Instance().GetAllConfig<LuckyDogCfg>(); }
  static std::vector<int> Keys(const Rows& rows) {
    std::vector<int> keys;
    for (const auto& row : rows) keys.push_back(row->Key());
    return keys;
  }

  // Destroyed from the bottom up: the model goes first and the folder last.
  engine::test::TempFolder folder;
  engine::Engine engine;
  framework_testing::LogCapture log;
  LuckyDogModel model;
};

TEST_F(LuckyDogTest, UsableRowsAndTheirEntriesFollowTheDayAndLifetimeLimits) {
  // A limit of -1 means none. Being usable and having entries are separate answers: {3, 10} with 2
  // used today gives 3 - 2 = 1 entry. {4, -1} with 6 used today is overdrawn, which counts as 0
  // entries and not as -2, yet the row stays usable. {-1, 3} with 3 used in all is not usable, as
  // the lifetime limit also ends a row that has no daily one.
  const struct {
    int limitInDay, limitInLife, today, life;
    bool usable;
    int entries;  // of 5000 asked for
  } cases[] = {
      {3, 10, 3, 5, false, 0},    {3, 10, 2, 5, true, 1},     {3, 10, 0, 10, false, 0},
      {2, -1, 2, 0, true, 0},     // no lifetime limit: usable with the day used up, but adds nothing
      {-1, -1, 0, 0, true, 5000}, {-1, -1, 9, 9, true, 5000},
      {5, 10, 0, 8, true, 5},     // what is left of the day, not of the lifetime
      {-1, 3, 0, 0, true, 5000},  {-1, 3, 0, 3, false, 0},
      {0, 5, 0, 0, false, 0},     {4, 9, 6, 0, false, 0},     {4, -1, 6, 0, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(engine::Format("day {0} life {1} today {2} used {3}", c.limitInDay, c.limitInLife, c.today, c.life));
    Table({RowJson(1, 7, 1, 100, c.limitInDay, c.limitInLife)});
    // Uses are counted per group, here 7, and not per row key. Both counters are set in each round
    // because the model and the store carry over from case to case.
    model.SetTodayUseTimes(7, c.today);
    model.SetUseTimes(7, c.life);
    Rows entries;
    EXPECT_EQ(model.TryGetLuckyDogCfgsWithCount(All(), 5000, entries), c.entries > 0);
    EXPECT_EQ(static_cast<int>(entries.size()), c.entries);
    EXPECT_EQ(model.IsUsable(*All().front()), c.usable);
    // The handle runs at most once, inside the call. It ignores the response it gets, so nothing
    // is booked in this test, and the empty feedback is accepted.
    int handled = 0;
    const LuckyDogModel::Row requested =
        model.RequestWithLuckyDogTable(All(), [&](int, LuckyDogModel::Response) { ++handled; }, {});
    EXPECT_EQ(requested != nullptr, c.usable);
    EXPECT_EQ(handled, c.usable ? 1 : 0);
  }
}

TEST_F(LuckyDogTest, EntriesFollowTheRowsInOrderUpToTheCount) {
  Table({RowJson(1, 1, 1, 10, 2, 10), RowJson(2, 2, 1, 20, 0, 10), RowJson(3, 3, 1, 30, -1, -1)});
  Rows entries;
  EXPECT_TRUE(model.TryGetLuckyDogCfgsWithCount(All(), 5, entries));
  // Row 1 has two uses left today, row 2 has a daily limit of 0 and is skipped, and row 3 has no
  // limit and fills the remaining three places.
  EXPECT_EQ(Keys(entries), (std::vector<int>{1, 1, 3, 3, 3}));
  // The output list is replaced and not added to, and a call that returns false leaves it empty.
  EXPECT_TRUE(model.TryGetLuckyDogCfgsWithCount(All(), 1, entries));
  EXPECT_EQ(Keys(entries), (std::vector<int>{1}));
  EXPECT_FALSE(model.TryGetLuckyDogCfgsWithCount(All(), 0, entries));
  EXPECT_TRUE(entries.empty());
  EXPECT_FALSE(model.TryGetLuckyDogCfgsWithCount({}, 5, entries));
}

TEST_F(LuckyDogTest, TotalsAndRemaindersAddUpTheRowsOfOneRewardType) {
  Table({RowJson(1, 1, 1, 10, 3, 20), RowJson(2, 2, 1, 10, 4, 30), RowJson(3, 3, 0, 10, -1, -1)});
  // The flag picks the daily limits when true, 3 + 4 = 7, and the lifetime limits when false, 20 +
  // 30 = 50.
  EXPECT_EQ(model.GetTotalTimes(All(), ELuckyDogRewardType::Cash, true), 7);
  EXPECT_EQ(model.GetTotalTimes(All(), ELuckyDogRewardType::Cash, false), 50);
  EXPECT_EQ(model.GetTotalTimes(All(), ELuckyDogRewardType::Point, true), kMaxInt);
  model.SetTodayUseTimes(1, 1);
  model.SetTodayUseTimes(2, 6);
  model.SetUseTimes(2, 5);
  // The overdrawn second group counts as -2 and is not cut off at zero, so the sum is 2 - 2 = 0.
  EXPECT_EQ(model.GetRemainTimes(All(), ELuckyDogRewardType::Cash, true), (3 - 1) + (4 - 6));
  EXPECT_EQ(model.GetRemainTimes(All(), ELuckyDogRewardType::Cash, false), 20 + 25);
  EXPECT_EQ(model.GetRemainTimes(All(), ELuckyDogRewardType::Point, false), kMaxInt);

  Table({RowJson(1, 1, 1, 10, 3, 4), RowJson(2, 2, 1, 10, -1, 4)});
  // One row without a limit makes the whole sum unlimited.
  EXPECT_EQ(model.GetTotalTimes(All(), ELuckyDogRewardType::Cash, true), kMaxInt) << "3 and no limit";
  // Sums past the int range stay at its ends.
  Table({RowJson(1, 1, 1, 10, kMaxInt, kMaxInt), RowJson(2, 2, 1, 10, kMaxInt, kMaxInt)});
  EXPECT_EQ(model.GetTotalTimes(All(), ELuckyDogRewardType::Cash, true), kMaxInt);
  // The limit less the used count would already leave the int range for this row alone, so the
  // difference needs a wider type before it is clamped.
  model.SetUseTimes(1, std::numeric_limits<int>::min());
  EXPECT_EQ(model.GetRemainTimes(All(), ELuckyDogRewardType::Cash, false), kMaxInt);
}

TEST_F(LuckyDogTest, TheResultCodeBooksTheUseOfTheGroup) {
  Table({RowJson(1, 7, 1, 100, 5, 10), RowJson(2, 8, 1, 100, 5, 10)});
  std::vector<std::pair<int, int>> feedback;  // (row key, code)
  std::vector<LuckyDogModel::Response> responses;
  // Keeps the response instead of calling it, like a request that is answered later.
  auto request = [&] {
    return model.RequestWithLuckyDogTable(
        All(), [&](int group, LuckyDogModel::Response response) {
          EXPECT_EQ(group, 7);
          responses.push_back(std::move(response));
        },
        [&](const LuckyDogModel::Row& row, int code) { feedback.emplace_back(row->Key(), code); });
  };
  ASSERT_EQ(request()->Key(), 1);
  // A request still waiting for its answer does not count as a use, so the same row is picked
  // again.
  ASSERT_EQ(request()->Key(), 1);
  EXPECT_TRUE(feedback.empty()) << "the outcome waits for the caller's answer";
  // Code 0 adds one use to both the daily and the lifetime counter.
  responses[0](0);
  responses[1](0);
  EXPECT_EQ(model.GetTodayUseTimes(7), 2);
  EXPECT_EQ(model.GetUseTimes(7), 2);

  request();
  // Another code such as 500 reaches the feedback but books nothing.
  responses.back()(500);
  EXPECT_EQ(model.GetTodayUseTimes(7), 2);
  EXPECT_EQ(model.GetUseTimes(7), 2);
  EXPECT_EQ(feedback, (std::vector<std::pair<int, int>>{{1, 0}, {1, 0}, {1, 500}}));

  // Each of these codes marks the group as used up: the lifetime counter jumps to the limit of 10
  // while the daily one stays at 2.
  for (int code : {10001, 10002, 10012, 10013, 10014, -10001}) {
    // Without this reset the next round would find group 7 used up and pick row 2, whose group 8
    // fails the check in the handle.
    model.SetUseTimes(7, 0);
    request();
    responses.back()(code);
    EXPECT_EQ(model.GetUseTimes(7), 10) << code;
    EXPECT_EQ(model.GetTodayUseTimes(7), 2) << code;
  }
  // Used up, group 7 gives way to the next row, whose group the handle does not expect.
  Rows entries;
  model.TryGetLuckyDogCfgsWithCount(All(), 100, entries);
  // Five entries, the daily limit of row 2, although 100 were asked for.
  EXPECT_EQ(Keys(entries), (std::vector<int>{2, 2, 2, 2, 2}));
}

TEST_F(LuckyDogTest, AnAnswerAfterTheModelIsGoneIsStillBookedInTheStore) {
  Table({RowJson(4, 3, 0, 30, 2, 2)});
  // Outlives the model that made it, so the response must not reach back into that model when it
  // is called.
  LuckyDogModel::Response later;
  {
    LuckyDogModel shortLived;
    ASSERT_NE(shortLived.RequestWithLuckyDogId(4, [&](int, LuckyDogModel::Response r) { later = std::move(r); }, {}),
              nullptr);
  }
  later(0);
  EXPECT_EQ(model.GetUseTimes(3), 1);
  // The key ends in the group, 3, and not in the row key, 4. The default of -1 would show that
  // nothing had been written.
  EXPECT_EQ(CommonPrefsMgr::Instance().GetInt("get_luckydog_group_use_times_3", -1), 1);
  EXPECT_EQ(CommonPrefsMgr::Instance().GetInt("get_luckydog_group_today_use_times_3", -1), 1);
}

TEST_F(LuckyDogTest, NothingToRequestCallsNobody) {
  Table({RowJson(1, 1, 1, 10, 1, 1)});
  // Indexed by group. One use reaches the lifetime limit of 1, so the only row is no longer
  // usable.
  model.m_groupUseTimes[1] = 1;
  EXPECT_EQ(model.GetUseTimes(1), 1);
  int calls = 0;
  auto handle = [&](int, LuckyDogModel::Response) { ++calls; };
  auto feedback = [&](const LuckyDogModel::Row&, int) { ++calls; };
  // Three ways to find nothing: a used-up row, no rows, and an unknown key. Only the last one logs
  // an error.
  EXPECT_EQ(model.RequestWithLuckyDogTable(All(), handle, feedback), nullptr);
  EXPECT_EQ(model.RequestWithLuckyDogTable({}, handle, feedback), nullptr);
  EXPECT_EQ(model.RequestWithLuckyDogId(99, handle, feedback), nullptr);
  EXPECT_TRUE(log.HasError("表LuckyDogCfg上没有此数据99"));
  model.m_groupUseTimes[1] = 0;
  // The row is usable again here, so the empty handle alone is the reason for the null.
  EXPECT_EQ(model.RequestWithLuckyDogId(1, {}, feedback), nullptr) << "no one to perform the request";
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(model.GetUseTimes(1), 0);
}

TEST_F(LuckyDogTest, LotteryRowsAreRememberedWhileRewardTypeQueriesReadTheTable) {
  Table({RowJson(1, 1, 1, 10, 1, 1, 2), RowJson(2, 1, 0, 10, 1, 1, 1), RowJson(3, 1, 0, 10, 1, 1, 2),
         RowJson(4, 1, 1, 10, 1, 1, 2)});
  EXPECT_EQ(Keys(model.GetLuckyDogTableByLotteryType(2)), (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(Keys(model.GetLuckyDogTableByLotteryTypeAndRewardType(2, ELuckyDogRewardType::Cash)),
            (std::vector<int>{1, 4}));
  EXPECT_EQ(Keys(model.GetAllLuckyDogTableWithRewardType(ELuckyDogRewardType::Point)), (std::vector<int>{2, 3}));

  // The rows remembered for lottery type 2 outlast the new table, and the query by both types
  // filters those old rows, hence 3 and not 5.
  Table({RowJson(5, 1, 0, 10, 1, 1, 2)});
  EXPECT_EQ(Keys(model.GetLuckyDogTableByLotteryType(2)), (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(Keys(model.GetLuckyDogTableByLotteryTypeAndRewardType(2, ELuckyDogRewardType::Point)),
            (std::vector<int>{3}));
  EXPECT_EQ(Keys(model.GetAllLuckyDogTableWithRewardType(ELuckyDogRewardType::Point)), (std::vector<int>{5}));
  // The memory belongs to one model, so a new one reads the current table.
  EXPECT_EQ(Keys(LuckyDogModel().GetLuckyDogTableByLotteryType(2)), (std::vector<int>{5}));
}

TEST_F(LuckyDogTest, RewardTextsAndAmountsFollowTheRewardType) {
  // For reward type 1 the value is in hundredths: 150 gives 1.5 and "1.50元". Type 0 takes it as
  // points. Type 5 is neither, so both amounts are zero and the text is that of zero points. The
  // largest int still prints as 21474836.47, which a float cannot hold, so the text must not be
  // made from CashValue().
  const struct {
    int rewardType, value;
    float cash;
    int points;
    const char* message;
  } cases[] = {
      {1, 150, 1.5f, 0, "1.50元"},  {1, 7, 0.07f, 0, "0.07元"},        {1, 115, 1.15f, 0, "1.15元"},
      {1, kMaxInt, 21474836.47f, 0, "21474836.47元"},
      {0, 30, 0, 30, "30现金豆"},   {5, 30, 0, 0, "0现金豆"},
  };
  for (const auto& c : cases) {
    Table({RowJson(1, 1, c.rewardType, c.value, 1, 1)});
    const LuckyDogCfg& row = *All().front();
    EXPECT_EQ(row.RewardMsg(), c.message);
    // Compared with a tolerance, since an amount like 0.07 has no exact binary form.
    EXPECT_FLOAT_EQ(row.CashValue(), c.cash) << c.message;
    EXPECT_EQ(row.PointAmount(), c.points) << c.message;
  }
}

TEST_F(LuckyDogTest, TheDemonstrationLogsTheCashStillToBeHandedOut) {
  Table({RowJson(1, 1, 1, 150, 2, 10), RowJson(2, 2, 0, 30, -1, -1), RowJson(3, 3, 1, 25, 1, 4)});
  // Row 1 then has 2 - 1 = 1 entry left, worth 1.50, and row 3 has one worth 0.25: two entries and
  // 1.75 in all. The lifetime limits add up to 10 + 4 = 14, and the unlimited point row stays out.
  LuckyDogModel::Instance().SetTodayUseTimes(1, 1);
  LuckyDogControl::Instance().DemoGetLuckyDogCfgArray();
  ASSERT_FALSE(log.others.empty());
  EXPECT_EQ(log.others.back(), "LuckyDog cash entries: 2, cash: 1.75, lifetime limit: 14");
}

TEST(LuckyDogTableTest, TheBuiltInTableLoadsWithoutComplaintAndOffersBothRewardTypes) {
  framework_testing::LogCapture log;
  // A manager of its own, so tables that other tests put into the shared instance do not matter
  // here.
  ConfigMgr builtIn(ConfigMgr::ResourceFolder(), std::u16string(brimful::kScrambleKey));
  const Rows rows = builtIn.GetAllConfig<LuckyDogCfg>();
  // The streamed part is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(log.errors.empty()) << log.errors.front();
  EXPECT_TRUE(log.others.empty()) << log.others.front();
  int cash = 0;
  for (const auto& row : rows) cash += row->RewardType() == ELuckyDogRewardType::Cash ? 1 : 0;
  EXPECT_GT(cash, 0);
  // Fewer cash rows than rows in all means that at least one row is of another type.
  EXPECT_LT(cash, static_cast<int>(rows.size()));
}

}  // namespace
