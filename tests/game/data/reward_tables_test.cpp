// The reward and skin tables as the build ships them.
#include <gtest/gtest.h>

#include <brimful/scramble_key.h>

#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <string>

#include "framework/core/config_mgr.h"
#include "game/data/card_reward_cfg.h"
#include "game/data/main_reward_cfg.h"
#include "game/data/main_reward_weight_cfg.h"
#include "game/data/other_reward_weights_cfg.h"
#include "game/data/plus_reward_cfg.h"
#include "game/data/stage_row.h"
#include "game/data/tarnwick_cfg.h"
#include "tests/framework/core/log_capture.h"
#include "withdraw/card_cfg.h"

namespace {

using namespace Tarnvale::Cfg;

// Each test loads the shipped tables into a ConfigMgr of its own, so tables that other tests put
// into the shared instance play no part. The log is declared before the tables because members are
// built in that order, and it has to be listening while they load.
class RewardTablesTest : public ::testing::Test {
 protected:
  // Checks what StageRow needs from a table: at least two rows, strictly rising thresholds, and a
  // first threshold no higher than the smallest value the game starts with. A higher first
  // threshold would leave a new player without a row. The threshold is a pointer to an accessor,
  // called through std::invoke.
  template <class Row, class Threshold>
  void ExpectStages(Threshold threshold, double smallest) {
    const auto rows = tables.GetAllConfig<Row>();
    SCOPED_TRACE(std::string(Row::kTableName));
    // This must stop the helper, since front() on an empty list is undefined. It leaves only the
    // helper, so the caller goes on to the next table.
    ASSERT_GE(rows.size(), 2u) << "the stage rule needs two rows";
    EXPECT_LE(std::invoke(threshold, *rows.front()), smallest);
    for (size_t i = 1; i < rows.size(); ++i) {
      EXPECT_LT(std::invoke(threshold, *rows[i - 1]), std::invoke(threshold, *rows[i]));
    }
  }

  framework_testing::LogCapture log;
  ConfigMgr tables{ConfigMgr::ResourceFolder(), std::u16string(brimful::kScrambleKey)};
};

TEST_F(RewardTablesTest, EveryTableLoadsAndEveryStartingValueFindsARow) {
  // Stages are compared with a progress ratio that starts at 0, levels with a level number that
  // starts at 1.
  ExpectStages<CardRewardCfg>(&CardRewardCfg::Stage, 0.0);
  ExpectStages<MainRewardWeightCfg>(&MainRewardWeightCfg::Stage, 0.0);
  ExpectStages<OtherRewardWeightsCfg>(&OtherRewardWeightsCfg::Stage, 0.0);
  ExpectStages<MainRewardCfg>(&MainRewardCfg::Level, 1);
  ExpectStages<PlusRewardCfg>(&PlusRewardCfg::Level, 1);
  // The text after << is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(log.errors.empty()) << log.errors.front();
  EXPECT_TRUE(log.others.empty()) << log.others.front();
}

// A range needs a positive lower bound no greater than its upper one, and the weights need a
// positive share on both the cash and the card side.
TEST_F(RewardTablesTest, RangesAndWeightsCanBeDrawnFrom) {
  for (const auto& row : tables.GetAllConfig<CardRewardCfg>()) {
    EXPECT_GT(row->Level_reward_crad_min(), 0);
    EXPECT_LE(row->Level_reward_crad_min(), row->Level_reward_crad_max());
    EXPECT_GT(row->Process_reward_crad_min(), 0);
    EXPECT_LE(row->Process_reward_crad_min(), row->Process_reward_crad_max());
  }
  for (const auto& row : tables.GetAllConfig<MainRewardCfg>()) {
    EXPECT_GT(row->Level_cash_base(), 0);
    EXPECT_GT(row->Process_cash_base(), 0);
    EXPECT_LT(row->Level_cash_random(), 1) << "a spread of 1 or more could give nothing or less";
    EXPECT_LT(row->Process_cash_random(), 1);
  }
  for (const auto& row : tables.GetAllConfig<PlusRewardCfg>()) {
    EXPECT_GT(row->Level_reward_plus_min(), 0);
    EXPECT_LE(row->Level_reward_plus_min(), row->Level_reward_plus_max());
    EXPECT_GT(row->Process_reward_crad_min(), 0);
    EXPECT_LE(row->Process_reward_crad_min(), row->Process_reward_plus_max());
  }
  for (const auto& row : tables.GetAllConfig<MainRewardWeightCfg>()) {
    for (const std::vector<int>* weights : {&row->LevelWeights(), &row->ProcessWeights()}) {
      ASSERT_GE(weights->size(), 2u) << "cash and card both need a weight";
      // The first weight is for cash and all later ones count together for cards, so a single
      // later weight may be 0 as long as their sum is not.
      EXPECT_GT((*weights)[0], 0);
      EXPECT_GT(std::accumulate(weights->begin() + 1, weights->end(), 0), 0);
    }
  }
}

// Mean plain rewards of level wins in cash mode, without adverts or energy rewards: the first card
// of each kind should take a while, and not for ever.
TEST_F(RewardTablesTest, TheFirstCardOfEachKindIsReachedInAFewDozenLevels) {
  // Takes the first row of the kind in table order. A kind without a row gives 0, which the
  // asserts below catch before it is used as a divisor.
  auto firstNeed = [&](int moneyType) {
    for (const auto& card : tables.GetAllConfig<WithdrawComponent::CardCfg>()) {
      if (card->moneyType == moneyType) return static_cast<double>(card->need);
    }
    return 0.0;
  };
  const double cardNeed = firstNeed(1), cashNeed = firstNeed(2);
  ASSERT_GT(cardNeed, 0);
  ASSERT_GT(cashNeed, 0);
  double cards = 0, cash = 0;
  int cardLevel = 0, cashLevel = 0;
  // Adds up expected values instead of drawing at random, so the outcome is the same on each run.
  // If a goal is not reached within 1000 levels its level stays 0 and fails the lower bound below.
  for (int level = 1; level <= 1000 && (cardLevel == 0 || cashLevel == 0); ++level) {
    // The rows are chosen from the totals before this win: the weights by cash progress, the card
    // range by card progress and the cash base by level.
    const auto weights = StageRow(tables.GetAllConfig<MainRewardWeightCfg>(), &MainRewardWeightCfg::Stage, cash / cashNeed);
    const auto cardRow = StageRow(tables.GetAllConfig<CardRewardCfg>(), &CardRewardCfg::Stage, cards / cardNeed);
    const auto cashRow = StageRow(tables.GetAllConfig<MainRewardCfg>(), &MainRewardCfg::Level, level);
    ASSERT_TRUE(weights && cardRow && cashRow) << level;
    const std::vector<int>& w = weights->LevelWeights();
    // Weights of 30, 50 and 20 give a cash share of 0.3. The cast keeps the division from being
    // done in integers.
    const double cashShare = w[0] / static_cast<double>(std::accumulate(w.begin(), w.end(), 0));
    cash += cashShare * cashRow->Level_cash_base() * 3.0;
    // The mean of the range times the card share: with a range of 5 to 9 and a cash share of 0.3,
    // a win adds 0.7 * 7 = 4.9.
    cards += (1 - cashShare) * (cardRow->Level_reward_crad_min() + cardRow->Level_reward_crad_max()) / 2.0;
    if (cashLevel == 0 && cash >= cashNeed) cashLevel = level;
    if (cardLevel == 0 && cards >= cardNeed) cardLevel = level;
  }
  EXPECT_GE(cashLevel, 20);
  EXPECT_LE(cashLevel, 120);
  EXPECT_GE(cardLevel, 20);
  EXPECT_LE(cardLevel, 120);
}

TEST_F(RewardTablesTest, EverySkinHasItsArtAndEachTypeADefault) {
  const char* assets = std::getenv("BRIMFUL_ASSETS");
  ASSERT_NE(assets, nullptr);
  // Indexed directly by skin type, so the assert on the type has to come before the count is
  // raised.
  int defaults[3] = {};
  for (const auto& skin : tables.GetAllConfig<TarnwickCfg>()) {
    SCOPED_TRACE(skin->Id());
    ASSERT_TRUE(skin->Type() == TarnwickCfg::kBottle || skin->Type() == TarnwickCfg::kBackground);
    if (skin->Def() == 1) ++defaults[skin->Type()];
    // Holds both ways: a default skin costs nothing, and a skin that costs nothing must be a
    // default.
    EXPECT_EQ(skin->Def() == 1, skin->Need() == 0) << "only the default skins are free";
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(assets) / (skin->ResName() + ".svg")));
    if (skin->Type() == TarnwickCfg::kBottle) {
      EXPECT_EQ(skin->ResName(), "Art/Bottles/" + std::to_string(skin->Id()) + "/glass");
    }
  }
  EXPECT_EQ(defaults[TarnwickCfg::kBottle], 1);
  EXPECT_EQ(defaults[TarnwickCfg::kBackground], 1);
  // The fixed fall-back defaults are real skins.
  for (int id : {101, 201}) {
    bool found = false;
    for (const auto& skin : tables.GetAllConfig<TarnwickCfg>()) found |= skin->Id() == id && skin->Def() == 1;
    EXPECT_TRUE(found) << id;
  }
}

}  // namespace
