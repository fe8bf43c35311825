#pragma once
// Gift-card reward amounts by card-progress stage.
#include <string_view>

#include "framework/core/abstract_config.h"

namespace Tarnvale::Cfg {

class CardRewardCfg : public AbstractConfig {
 public:
  static constexpr std::string_view kTableName = "CardRewardCfg";
  int Key() const override { return key; }

  /// Lower bound of the card progress (balance over the smallest open card's need) of this row.
  double Stage() const { return stage; }
  /// Inclusive range of gift-card units of a progress (energy) reward.
  int Process_reward_crad_min() const { return process_reward_crad_min; }
  int Process_reward_crad_max() const { return process_reward_crad_max; }
  /// Inclusive range of a level-win reward.
  int Level_reward_crad_min() const { return level_reward_crad_min; }
  int Level_reward_crad_max() const { return level_reward_crad_max; }

  BRIMFUL_JSON_FIELDS(CardRewardCfg, key, stage, process_reward_crad_min, process_reward_crad_max,
                      level_reward_crad_min, level_reward_crad_max)

 private:
  int key = 0;
  double stage = 0;
  int process_reward_crad_min = 0;
  int process_reward_crad_max = 0;
  int level_reward_crad_min = 0;
  int level_reward_crad_max = 0;
};

}  // namespace Tarnvale::Cfg
