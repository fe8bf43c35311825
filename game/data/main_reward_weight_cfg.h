#pragma once
// Goods-kind weights by cash-progress stage: weight 0 stands for Cash, every other for Card.
#include <string_view>
#include <vector>

#include "framework/core/abstract_config.h"

namespace Tarnvale::Cfg {

class MainRewardWeightCfg : public AbstractConfig {
 public:
  static constexpr std::string_view kTableName = "MainRewardWeightCfg";
  int Key() const override { return key; }

  /// Lower bound of the cash progress of this row.
  double Stage() const { return stage; }
  /// Weights of the draw for a progress (energy) reward.
  const std::vector<int>& ProcessWeights() const { return processWeights; }
  /// Weights of the draw for a level-win reward.
  const std::vector<int>& LevelWeights() const { return levelWeights; }

  BRIMFUL_JSON_FIELDS(MainRewardWeightCfg, key, stage, processWeights, levelWeights)

 private:
  int key = 0;
  double stage = 0;
  std::vector<int> processWeights;
  std::vector<int> levelWeights;
};

}  // namespace Tarnvale::Cfg
