#pragma once
// The stage tables of the prize draws. Their rows have ids 1, 2, 3, ... in table order (a row's id
// minus 1 is its position) and ascending stages.
#include <string_view>
#include <vector>

#include "framework/core/abstract_config.h"

namespace PrizeGame::Data {

/// A row with an id and a stage, whose stage is kept as a float once read.
class StagedConfig : public AbstractConfig {
 public:
  int Key() const override { return id; }
  void OnComplete() override { Stage = static_cast<float>(stage); }

  int id = 0;
  double stage = 0;
  float Stage = 0;
};

/// A progress stage of the prize draw: a fraction of the target, 0 to 1.
class PuzzleStageCfg : public StagedConfig {
 public:
  static constexpr std::string_view kTableName = "PuzzleStageCfg";
  BRIMFUL_JSON_FIELDS(PuzzleStageCfg, id, stage)
};

/// A progress stage of the amount draw, with the weight of each RewardStageCfg row by position.
class PuzzleWeightCfg : public StagedConfig {
 public:
  static constexpr std::string_view kTableName = "PuzzleWeightCfg";
  std::vector<int> weight;
  BRIMFUL_JSON_FIELDS(PuzzleWeightCfg, id, stage, weight)
};

/// A possible piece amount.
class RewardStageCfg : public StagedConfig {
 public:
  static constexpr std::string_view kTableName = "RewardStageCfg";
  BRIMFUL_JSON_FIELDS(RewardStageCfg, id, stage)
};

}  // namespace PrizeGame::Data
