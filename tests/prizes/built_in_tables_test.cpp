// The prize tables as the build ships them hold what the draws rely on.
#include <gtest/gtest.h>

#include <brimful/scramble_key.h>

#include "framework/core/config_mgr.h"
#include "prizes/puzzle_cfg.h"
#include "prizes/puzzle_message_cfg.h"
#include "prizes/stage_cfgs.h"
#include "tests/framework/core/log_capture.h"

namespace {

using namespace PrizeGame::Data;

// Loads the shipped prize tables through ConfigMgr and checks the relations between them that the
// weighted draws depend on. CheckStages confirms that a table is numbered from 1 with rising
// stages and returns its row count. The tests then use that count as the required length of the
// weight lists in another table, so a row added to one table without a matching weight in the
// other fails here.
class PrizeTablesTest : public ::testing::Test {
 protected:
  // Rows numbered 1, 2, 3, ... with rising stages, of progress tables from 0; their count.
  template <class T>
  size_t CheckStages(bool fromZero) {
    const auto rows = tables.GetAllConfig<T>();
    EXPECT_FALSE(rows.empty()) << T::kTableName;
    // Starts below 0, so that a first stage of 0 passes the strictly rising check.
    float last = -1;
    int id = 0;
    for (const auto& row : rows) {
      EXPECT_EQ(row->id, ++id) << T::kTableName;
      EXPECT_GT(row->Stage, last) << T::kTableName;
      last = row->Stage;
    }
    if (fromZero && !rows.empty()) {
      EXPECT_EQ(rows.front()->Stage, 0.0f) << T::kTableName;
    }
    return rows.size();
  }

  // Declared before the tables, so the capture already exists while ConfigMgr is being
  // constructed.
  framework_testing::LogCapture log;
  ConfigMgr tables{ConfigMgr::ResourceFolder(), std::u16string(brimful::kScrambleKey)};
};

TEST_F(PrizeTablesTest, PrizesHaveAWeightPerStageAPositiveTargetAndTheirTexts) {
  const size_t stages = CheckStages<PuzzleStageCfg>(true);
  const auto prizes = tables.GetAllConfig<PuzzleCfg>();
  ASSERT_GE(prizes.size(), 7u) << "six prizes besides the mystic one fill a batch without repeats";
  bool mystic = false;
  for (const auto& prize : prizes) {
    SCOPED_TRACE(prize->key);
    EXPECT_EQ(prize->weight.size(), stages);
    EXPECT_GT(prize->param1, 0);
    EXPECT_FALSE(prize->icon.empty());
    EXPECT_TRUE(tables.GetConfig<PuzzleMessageCfg>(prize->name));
    EXPECT_TRUE(tables.GetConfig<PuzzleMessageCfg>(prize->title));
    mystic = mystic || prize->key == 2001;
  }
  EXPECT_TRUE(mystic);
  for (int button = 1; button <= 5; ++button) EXPECT_TRUE(tables.GetConfig<PuzzleMessageCfg>(button)) << button;
  // The streamed text is evaluated only if the check fails, and then front() has an entry to
  // return.
  EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST_F(PrizeTablesTest, AmountWeightsHaveAnEntryPerAmountAndShrinkNearTheTarget) {
  const size_t amounts = CheckStages<RewardStageCfg>(false);
  CheckStages<PuzzleWeightCfg>(true);
  // An amount of 0 would make a piece that adds nothing, so this table must start above 0, unlike
  // the two that start at it.
  for (const auto& stage : tables.GetAllConfig<RewardStageCfg>()) EXPECT_GT(stage->Stage, 0.0f);
  double lastMean = 1e9;
  for (const auto& row : tables.GetAllConfig<PuzzleWeightCfg>()) {
    ASSERT_EQ(row->weight.size(), amounts);
    double total = 0, mean = 0;
    for (size_t i = 0; i < amounts; ++i) {
      total += row->weight[i];
      // Ids count from 1 and list positions from 0, hence the + 1. As an example, weights {1, 3}
      // for amounts 0.1 and 0.2 sum to 0.1 + 0.6 = 0.7, and dividing by the total of 4 gives a
      // mean of 0.175.
      mean += row->weight[i] * tables.GetConfig<RewardStageCfg>(static_cast<int>(i) + 1)->Stage;
    }
    ASSERT_GT(total, 0);
    EXPECT_LT(mean / total, lastMean) << "pieces get smaller as a prize nears its target";
    lastMean = mean / total;
  }
}

}  // namespace
