#pragma once
// One row of the lucky draw: a reward (points, or cash in hundredths) of a use group, with the
// group's daily and lifetime limits and the lottery the row belongs to.
#include <string>
#include <string_view>

#include "framework/core/abstract_config.h"

enum class ELuckyDogRewardType { Point = 0, Cash = 1 };

class LuckyDogCfg : public AbstractConfig {
 public:
  static constexpr std::string_view kTableName = "LuckyDogCfg";

  int Key() const override { return key; }
  /// The use group; the use counters are counted per group.
  int Group() const { return group; }
  ELuckyDogRewardType RewardType() const { return static_cast<ELuckyDogRewardType>(rewardType); }
  /// Points, or cash in hundredths.
  int Value() const { return value; }
  /// Uses per day of the group; negative means no limit.
  int LimitInDay() const { return limitInDay; }
  /// Uses in all of the group; negative means no limit.
  int LimitInLife() const { return limitInLife; }
  int LotteryType() const { return lotteryType; }
  /// A count carried for callers.
  int PatchTimes() const { return patchTimes; }
  /// The activity id on Android.
  int ActivityId() const { return androidActivityId; }

  /// The cash of a cash row, 0 for any other.
  float CashValue() const;
  /// The points of a point row, 0 for any other.
  int PointAmount() const;
  /// "1.50元" for a cash row of 150, "30现金豆" for a point row of 30.
  std::string RewardMsg() const;

  BRIMFUL_JSON_FIELDS(LuckyDogCfg, key, group, rewardType, value, limitInDay, limitInLife, lotteryType, patchTimes,
                      androidActivityId, iosActivityId)

 private:
  int key = 0;
  int group = 0;
  int rewardType = 0;
  int value = 0;
  int limitInDay = 0;
  int limitInLife = 0;
  int lotteryType = 0;
  int patchTimes = 0;
  int androidActivityId = 0;
  int iosActivityId = 0;
};
