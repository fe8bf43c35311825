// The withdraw tables as the build ships them.
#include <gtest/gtest.h>

#include <brimful/scramble_key.h>

#include <set>
#include <string>

#include "framework/core/config_mgr.h"
#include "tests/framework/core/log_capture.h"
#include "withdraw/card_cfg.h"
#include "withdraw/currency_cfg.h"
#include "withdraw/order_cfg.h"
#include "withdraw/task_cfg.h"

namespace {

using namespace WithdrawComponent;

// Each test gets its own ConfigMgr, which reads the shipped resources with the build's key, and
// its own log capture to show errors raised while a table loads.
class WithdrawTablesTest : public ::testing::Test {
 protected:
  framework_testing::LogCapture log;
  ConfigMgr tables{ConfigMgr::ResourceFolder(), std::u16string(brimful::kScrambleKey)};
};

TEST_F(WithdrawTablesTest, CardsArePaidFromTheGamesTwoBalancesWithGrowingNeeds) {
  const auto cards = tables.GetAllConfig<CardCfg>();
  ASSERT_FALSE(cards.empty());
  // The last need seen for each balance, indexed by moneyType; index 0 stays unused. Starting at 0
  // makes the first card of a balance need more than 0.
  int lastNeed[3] = {};
  for (const auto& card : cards) {
    SCOPED_TRACE(card->id);
    // Has to end the test on failure, because the value is used as an index below.
    ASSERT_TRUE(card->moneyType == 1 || card->moneyType == 2);
    EXPECT_GT(card->price, 0);
    // Compared within one balance, so cards of the two balances may alternate in the table.
    EXPECT_GT(card->need, lastNeed[card->moneyType]);
    EXPECT_EQ(card->showType, 1);
    lastNeed[card->moneyType] = card->need;
  }
  // Still 0 if no card draws on that balance, so both must occur.
  EXPECT_GT(lastNeed[1], 0);
  EXPECT_GT(lastNeed[2], 0);
  // The text after << is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST_F(WithdrawTablesTest, TasksAreNumberedFromOneWithLimitsThatFitTheClock) {
  const auto tasks = tables.GetAllConfig<TaskCfg>();
  ASSERT_FALSE(tasks.empty());
  int id = 0, need = 0;
  for (const auto& task : tasks) {
    // Ids must run 1, 2, 3 in table order, without a gap or a repeat.
    EXPECT_EQ(task->id, ++id);
    EXPECT_GT(task->need, need) << "later claims ask for more levels";
    EXPECT_GT(task->timeLimit, 0);
    EXPECT_LT(task->timeLimit, 2'147'484);
    need = task->need;
  }
}

TEST_F(WithdrawTablesTest, QueueStagesDescendAndEndStandingStill) {
  const auto stages = tables.GetAllConfig<OrderCfg>();
  ASSERT_GE(stages.size(), 2u);
  EXPECT_GT(stages.front()->stage, 0);
  EXPECT_LT(stages.front()->stage, 8999) << "a new queue starts in a moving stage";
  // Leaves out the last stage, which follows the opposite rules checked after the loop.
  for (size_t i = 0; i + 1 < stages.size(); ++i) {
    SCOPED_TRACE(stages[i]->id);
    EXPECT_GT(stages[i]->stage, stages[i + 1]->stage);
    EXPECT_FALSE(stages[i]->IsTheLast());
    EXPECT_GE(stages[i]->deliveryNumMin, 1);
    // Strictly greater, so a moving stage has a real range to choose from and not a single value.
    EXPECT_GT(stages[i]->deliveryNumMax, stages[i]->deliveryNumMin);
    EXPECT_GT(stages[i]->time, 0);
  }
  // The table has to end at 0 or below, and IsTheLast holds for this entry alone.
  EXPECT_LE(stages.back()->stage, 0);
  EXPECT_TRUE(stages.back()->IsTheLast());
}

TEST_F(WithdrawTablesTest, EveryCurrencyHasARateAndKnownPaymentMethods) {
  const auto currencies = tables.GetAllConfig<CurrencyCfg>();
  ASSERT_FALSE(currencies.empty());
  EXPECT_EQ(currencies.front()->key, 1);
  EXPECT_EQ(currencies.front()->country_code, "US") << "currency 1 is the one used until the country is known";
  std::set<std::string> countries;
  for (const auto& currency : currencies) {
    SCOPED_TRACE(currency->country_code);
    // `second` is false when the country is already in the set, which catches duplicates.
    EXPECT_TRUE(countries.insert(currency->country_code).second);
    EXPECT_EQ(currency->country_code.size(), 2u);
    EXPECT_GT(currency->from_dollar_ratio, 0);
    EXPECT_FALSE(currency->currency_symbol.empty());
    // An empty list would pass the loop below unchecked.
    ASSERT_FALSE(currency->CountryMethods().empty());
    for (int code : currency->CountryMethods()) {
      EXPECT_GE(code, 1);
      EXPECT_LE(code, 34);
    }
  }
  EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

}  // namespace
