/*
 * Runs the model's selection over the cash rows without requesting or booking a reward, then logs
 * the totals.
 */
#include "framework/luckydraw/lucky_dog_control.h"

#include "engine/base/format.h"
#include "engine/base/log.h"
#include "framework/luckydraw/lucky_dog_model.h"

namespace {
constexpr int kDemoCount = 5000;
}

void LuckyDogControl::DemoGetLuckyDogCfgArray() {
  LuckyDogModel& model = LuckyDogModel::Instance();
  const LuckyDogModel::Rows cash = model.GetAllLuckyDogTableWithRewardType(ELuckyDogRewardType::Cash);
  LuckyDogModel::Rows entries;
  // A row is repeated in entries for each use it is granted, so a row of 150 granted 3 uses adds
  // 4.50 to the sum.
  model.TryGetLuckyDogCfgsWithCount(cash, kDemoCount, entries);
  double sum = 0;
  for (const LuckyDogModel::Row& row : entries) sum += row->CashValue();
  const int lifeLimit = model.GetTotalTimes(cash, ELuckyDogRewardType::Cash, false);
  engine::Log::Info(engine::Format("LuckyDog cash entries: {0}, cash: {1:F2}, lifetime limit: {2}", entries.size(),
                                   sum, lifeLimit));
}
