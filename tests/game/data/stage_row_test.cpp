/*
 * Checks the lookup that picks a table row by threshold: the last row whose threshold the value
 * has reached, or null when there is none or the table has fewer than two rows. One test runs a
 * list of cases over a bare struct, and the other goes through real config tables. Both pass the
 * threshold as a member pointer, to a field in the first and to an accessor in the second.
 */
#include "game/data/stage_row.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "framework/core/config_mgr.h"
#include "game/data/card_reward_cfg.h"
#include "game/data/main_reward_cfg.h"

namespace {

using Tarnvale::Cfg::StageRow;

struct Row {
  double threshold;
};

// 0.45 has passed 0 and 0.3 but not 0.6, so it gets row 1. Rows out of order follow the same rule:
// 7 is below 10 but past 5, which gives row 1 of {10, 5}.
TEST(StageRowTest, TheRowWhoseRangeHoldsTheValueOrTheLastPassedOne) {
  const struct {
    std::vector<double> thresholds;
    double value;
    std::optional<size_t> row;
  } cases[] = {
      {{0, 0.3, 0.6}, 0.45, 1},  {{0, 0.3, 0.6}, 0.6, 2},   {{0, 0.3, 0.6}, 1.7, 2},
      {{0, 0.3, 0.6}, 0, 0},     {{0, 0.3, 0.6}, 0.3, 1},   {{0, 0.3, 0.6}, -0.1, std::nullopt},
      {{1, 50, 100}, 1, 0},      {{1, 50, 100}, 49, 0},     {{1, 50, 100}, 100, 2},
      {{0, 0.5, 0.5}, 0.5, 2},   {{0, 0.5, 0.5}, 0.4, 0},   // ties: the later row
      {{0}, 0, std::nullopt},    {{0}, 5, std::nullopt},    // one row is never enough
      {{}, 0, std::nullopt},     {{10, 5}, 7, 1},           {{10, 5}, 3, std::nullopt},
  };
  for (const auto& c : cases) {
    std::vector<std::shared_ptr<Row>> rows;
    for (double t : c.thresholds) rows.push_back(std::make_shared<Row>(Row{t}));
    const std::shared_ptr<Row> found = StageRow(rows, &Row::threshold, c.value);
    SCOPED_TRACE(testing::Message() << rows.size() << " rows, value " << c.value);
    if (!c.row) {
      EXPECT_EQ(found, nullptr);
    } else {
      // Compares pointers, not thresholds, so two rows with the same threshold are still told
      // apart.
      EXPECT_EQ(found, rows[*c.row]);
    }
  }
}

TEST(StageRowTest, ReadsTheTablesThroughTheirAccessors) {
  ConfigMgr::Instance().InitCoinfig<Tarnvale::Cfg::CardRewardCfg>(R"([
    {"key": 1, "stage": 0, "level_reward_crad_min": 5},
    {"key": 2, "stage": 0.5, "level_reward_crad_min": 3}])");
  ConfigMgr::Instance().InitCoinfig<Tarnvale::Cfg::MainRewardCfg>(R"([
    {"key": 1, "level": 1, "level_cash_base": 0.05}, {"key": 2, "level": 10, "level_cash_base": 0.06}])");
  // 40 / 80 is exactly 0.5 in single precision, so it reaches the second stage.
  const float progress = 40.0f / 80.0f;  // the card progress is a single-precision ratio
  EXPECT_EQ(StageRow(ConfigMgr::Instance().GetAllConfig<Tarnvale::Cfg::CardRewardCfg>(),
                     &Tarnvale::Cfg::CardRewardCfg::Stage, progress)
                ->Key(),
            2);
  EXPECT_EQ(StageRow(ConfigMgr::Instance().GetAllConfig<Tarnvale::Cfg::MainRewardCfg>(),
                     &Tarnvale::Cfg::MainRewardCfg::Level, 9)
                ->Key(),
            1);
}

}  // namespace
