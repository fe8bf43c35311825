#pragma once
// The level-type rule: from level `left` on, levels cycle every `interval` levels, and positions in
// the cycle listed in the offsets are cash or point levels.
#include <string_view>
#include <vector>

#include "framework/core/abstract_config.h"

enum class ELevelType { Normal = 0, Point = 1, Cash = 2 };

class LevelTypeCfg : public AbstractConfig {
 public:
  static constexpr std::string_view kTableName = "LevelTypeCfg";

  int Key() const override { return key; }
  int Left() const { return left; }
  int Interval() const { return interval; }
  const std::vector<int>& CashLevelOffset() const { return cashLevelOffset; }
  const std::vector<int>& PointLevelOffset() const { return pointLevelOffset; }

  /// The type of a level by the first row, in table order, whose `left` is not above it; Normal when
  /// no row covers the level, or when that row's interval is not positive.
  static ELevelType GetLevelType(int level);
  /// Whether the list holds the number.
  static bool isBelongTo(int part, const std::vector<int>& nums);

  BRIMFUL_JSON_FIELDS(LevelTypeCfg, key, left, interval, cashLevelOffset, pointLevelOffset)

 private:
  int key = 0;
  int left = 0;
  int interval = 0;
  std::vector<int> cashLevelOffset;
  std::vector<int> pointLevelOffset;
};
