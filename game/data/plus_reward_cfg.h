#pragma once
// The advert multiplier range by level: watching the advert grants reward + reward x multiplier.
#include <string_view>

#include "framework/core/abstract_config.h"

namespace Tarnvale::Cfg {

class PlusRewardCfg : public AbstractConfig {
 public:
  static constexpr std::string_view kTableName = "PlusRewardCfg";
  int Key() const override { return key; }

  /// The lowest CurLevel of this row.
  int Level() const { return level; }
  /// Range of the multiplier of a progress (energy) reward; the lower end keeps the name the
  /// callers know it by.
  double Process_reward_crad_min() const { return process_reward_plus_min; }
  double Process_reward_plus_max() const { return process_reward_plus_max; }
  /// Range of the multiplier of a level-win reward.
  double Level_reward_plus_min() const { return level_reward_plus_min; }
  double Level_reward_plus_max() const { return level_reward_plus_max; }

  BRIMFUL_JSON_FIELDS(PlusRewardCfg, key, level, process_reward_plus_min, process_reward_plus_max,
                      level_reward_plus_min, level_reward_plus_max)

 private:
  int key = 0;
  int level = 0;
  double process_reward_plus_min = 0;
  double process_reward_plus_max = 0;
  double level_reward_plus_min = 0;
  double level_reward_plus_max = 0;
};

}  // namespace Tarnvale::Cfg
