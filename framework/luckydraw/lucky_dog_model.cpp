/*
 * Picks reward rows whose group still has uses left and books a use once the caller's handler
 * reports a result code. Rows come from ConfigMgr, and the counts from two per-group counters, one
 * for today and one for life. RequestWithLuckyDogTable takes the first usable row and passes its
 * group to the handler, whose callback ends in Book. Counts are written there and not when the row
 * is picked, so until the answer arrives the use is not counted.
 */
#include "framework/luckydraw/lucky_dog_model.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "framework/core/config_mgr.h"

namespace {

// Also the upper bound in ToInt, so a sum too large for an int reads the same as no limit.
constexpr int kNoLimit = std::numeric_limits<int>::max();

// Sums kept wide, so many rows or odd counters cannot overflow; the answer is clamped to int.
int ToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), kNoLimit));
}

// What a limit leaves after `used` uses; kNoLimit without a limit.
std::int64_t Left(int limit, int used) { return limit < 0 ? kNoLimit : std::int64_t{limit} - used; }

bool OfType(const LuckyDogCfg& row, ELuckyDogRewardType rewardType) { return row.RewardType() == rewardType; }

}  // namespace

// Scans the config table on the first request for a lottery type and answers later ones from the
// dictionary; a type without rows is kept as an empty entry.
const LuckyDogModel::Rows& LuckyDogModel::GetLuckyDogTableByLotteryType(int lotteryType) {
  auto found = m_luckyDogCfgDict.find(lotteryType);
  if (found != m_luckyDogCfgDict.end()) return found->second;
  Rows rows = ConfigMgr::Instance().GetAllConfig<LuckyDogCfg>({}, [lotteryType](const IConfig& row) {
    return static_cast<const LuckyDogCfg&>(row).LotteryType() == lotteryType;
  });
  return m_luckyDogCfgDict.emplace(lotteryType, std::move(rows)).first->second;
}

LuckyDogModel::Rows LuckyDogModel::GetLuckyDogTableByLotteryTypeAndRewardType(int lotteryType,
                                                                              ELuckyDogRewardType rewardType) {
  // This must be a copy: the erase below would otherwise remove the other reward types from the
  // cached rows.
  Rows rows = GetLuckyDogTableByLotteryType(lotteryType);
  std::erase_if(rows, [rewardType](const Row& row) { return !OfType(*row, rewardType); });
  return rows;
}

LuckyDogModel::Rows LuckyDogModel::GetAllLuckyDogTableWithRewardType(ELuckyDogRewardType rewardType) const {
  return ConfigMgr::Instance().GetAllConfig<LuckyDogCfg>({}, [rewardType](const IConfig& row) {
    return OfType(static_cast<const LuckyDogCfg&>(row), rewardType);
  });
}

// With a daily limit of 3 and a lifetime limit of 10, counts of 2 and 9 pass, while 3 today or 10
// in life fail.
bool LuckyDogModel::IsUsable(const LuckyDogCfg& row) const {
  const int today = GetTodayUseTimes(row.Group());
  const int life = GetUseTimes(row.Group());
  // A row without a lifetime limit stays usable even once its day is used up.
  return ((today < row.LimitInDay() || row.LimitInDay() < 0) && life < row.LimitInLife()) || row.LimitInLife() < 0;
}

std::int64_t LuckyDogModel::Allowance(const LuckyDogCfg& row) const {
  return Left(row.LimitInDay(), GetTodayUseTimes(row.Group()));
}

// The result must not be the same object as luckyDogCfgs, since it is cleared before the rows are
// read.
bool LuckyDogModel::TryGetLuckyDogCfgsWithCount(const Rows& luckyDogCfgs, int count, Rows& result) const {
  result.clear();
  for (const Row& row : luckyDogCfgs) {
    if (static_cast<int>(result.size()) >= count) break;
    if (!row) continue;
    if (!IsUsable(*row)) continue;
    const std::int64_t room = count - static_cast<std::int64_t>(result.size());
    // With count 5 and 2 entries already in, room is 3: a row with 4 uses left today adds 3
    // entries, and so does a row without a daily limit.
    const std::int64_t entries = std::clamp<std::int64_t>(Allowance(*row), 0, room);
    result.insert(result.end(), static_cast<size_t>(entries), row);
  }
  return !result.empty();
}

int LuckyDogModel::GetTotalTimes(const Rows& luckyDogCfgs, ELuckyDogRewardType rewardType, bool bToday) const {
  std::int64_t total = 0;
  for (const Row& row : luckyDogCfgs) {
    if (!row || !OfType(*row, rewardType)) continue;
    const int limit = bToday ? row->LimitInDay() : row->LimitInLife();
    // One matching row without a limit settles the answer for the whole list, whatever was summed
    // before it.
    if (limit < 0) return kNoLimit;
    total += limit;
  }
  return ToInt(total);
}

int LuckyDogModel::GetRemainTimes(const Rows& luckyDogCfgs, ELuckyDogRewardType rewardType, bool bToday) const {
  std::int64_t remain = 0;
  for (const Row& row : luckyDogCfgs) {
    if (!row || !OfType(*row, rewardType)) continue;
    const int limit = bToday ? row->LimitInDay() : row->LimitInLife();
    if (limit < 0) return kNoLimit;
    // Unlimited rows have already returned, so kNoLimit is not added into the sum. Limits of 5 and
    // 3 with 2 and 1 uses give 3 + 2 = 5.
    remain += Left(limit, bToday ? GetTodayUseTimes(row->Group()) : GetUseTimes(row->Group()));
  }
  return ToInt(remain);
}

LuckyDogModel::Row LuckyDogModel::RequestWithLuckyDogId(int key, Handle handle, Feedback feedback) {
  Row row = ConfigMgr::Instance().GetConfig<LuckyDogCfg>(key);
  if (!row) return nullptr;
  // A list of one row sends a single id through the same usability check, so null can mean an
  // unknown key, a used-up row or an empty handle.
  return RequestWithLuckyDogTable({row}, std::move(handle), std::move(feedback));
}

LuckyDogModel::Row LuckyDogModel::RequestWithLuckyDogTable(const Rows& cfgs, Handle handle, Feedback feedback) {
  if (!handle) return nullptr;
  // The first usable row wins, so the order of cfgs is the order of preference.
  auto usable = std::find_if(cfgs.begin(), cfgs.end(), [this](const Row& row) { return row && IsUsable(*row); });
  if (usable == cfgs.end()) return nullptr;
  Row row = *usable;
  // The response may come after this model's callers are gone, so it holds what it books into.
  handle(row->Group(), [row, life = m_groupUseTimes, today = m_groupTodayUseTimes,
                        feedback = std::move(feedback)](int code) { Book(row, code, life, today, feedback); });
  // A returned row means the handler was called, not that the reward was granted; the outcome
  // reaches the caller through feedback.
  return row;
}

void LuckyDogModel::Book(const Row& row, int code, const GroupUseCounter& life, const GroupUseCounter& today,
                         const Feedback& feedback) {
  const int group = row->Group();
  if (std::find(std::begin(kUsedUpCodes), std::end(kUsedUpCodes), code) != std::end(kUsedUpCodes)) {
    // Raises the count straight to the limit: with a limit of 10 and a count of 4 it becomes 10,
    // and IsUsable then refuses the row.
    life[group] = row->LimitInLife();
  } else if (code == kSuccess) {
    today[group] = today[group] + 1;
    life[group] = life[group] + 1;
  }
  // Runs after the counters are written, so feedback reads the new counts; it is also called for
  // codes that change no count.
  if (feedback) feedback(row, code);
}
