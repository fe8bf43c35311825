#pragma once
// Cash reward amounts by level.
#include <string_view>

#include "framework/core/abstract_config.h"

namespace Tarnvale::Cfg {

class MainRewardCfg : public AbstractConfig {
 public:
  static constexpr std::string_view kTableName = "MainRewardCfg";
  int Key() const override { return key; }

  /// The lowest CurLevel of this row.
  int Level() const { return level; }
  /// Base amount in dollars and relative spread of a progress (energy) reward.
  double Process_cash_base() const { return process_cash_base; }
  double Process_cash_random() const { return process_cash_random; }
  /// The same for a level-win reward.
  double Level_cash_base() const { return level_cash_base; }
  double Level_cash_random() const { return level_cash_random; }

  BRIMFUL_JSON_FIELDS(MainRewardCfg, key, level, process_cash_base, process_cash_random, level_cash_base,
                      level_cash_random)

 private:
  int key = 0;
  int level = 0;
  double process_cash_base = 0;
  double process_cash_random = 0;
  double level_cash_base = 0;
  double level_cash_random = 0;
};

}  // namespace Tarnvale::Cfg
