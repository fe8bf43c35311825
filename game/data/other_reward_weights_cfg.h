#pragma once
// Weights by card-progress stage; carried by the tables, no reward depends on them.
#include <string_view>
#include <vector>

#include "framework/core/abstract_config.h"

namespace Tarnvale::Cfg {

class OtherRewardWeightsCfg : public AbstractConfig {
 public:
  static constexpr std::string_view kTableName = "OtherRewardWeightsCfg";
  int Key() const override { return key; }

  /// Lower bound of the card progress of this row.
  double Stage() const { return stage; }
  /// Read by nothing.
  const std::vector<int>& Weights() const { return weights; }

  BRIMFUL_JSON_FIELDS(OtherRewardWeightsCfg, key, stage, weights)

 private:
  int key = 0;
  double stage = 0;
  std::vector<int> weights;
};

}  // namespace Tarnvale::Cfg
