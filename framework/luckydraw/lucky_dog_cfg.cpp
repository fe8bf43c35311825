/*
 * Reads a row's single value as cash or points according to its reward type.
 */
#include "framework/luckydraw/lucky_dog_cfg.h"

#include "engine/base/format.h"

float LuckyDogCfg::CashValue() const {
  return RewardType() == ELuckyDogRewardType::Cash ? static_cast<float>(value) / 100 : 0;
}

int LuckyDogCfg::PointAmount() const { return RewardType() == ELuckyDogRewardType::Point ? value : 0; }

std::string LuckyDogCfg::RewardMsg() const {
  // Hundredths as a double keep every int's two decimals exact.
  if (RewardType() == ELuckyDogRewardType::Cash) return engine::Format("{0:F2}元", static_cast<double>(value) / 100);
  // A row that is neither cash nor points also ends here and shows 0, because PointAmount gives 0
  // for it.
  return engine::Format("{0}现金豆", PointAmount());
}
