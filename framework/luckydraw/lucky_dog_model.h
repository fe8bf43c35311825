#pragma once
// The lucky draw: limited rewards handed out in use groups with a daily and a lifetime limit per
// group. Answers queries over the LuckyDogCfg rows, picks a row the group may still use, hands the
// request for it to the caller and books the outcome from the result code. The use counters live
// in the preference store; nothing here starts the day counter again, callers set it. Main thread
// only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "framework/luckydraw/group_use_counter.h"
#include "framework/luckydraw/lucky_dog_cfg.h"
#include "framework/ui/base_model.h"

class LuckyDogModel : public BaseModel<LuckyDogModel> {
 public:
  using Row = std::shared_ptr<LuckyDogCfg>;
  using Rows = std::vector<Row>;
  /// Called by the caller with the request's result code, on the main thread.
  using Response = std::function<void(int code)>;
  /// Performs the request of a group and answers through the response, now or later.
  using Handle = std::function<void(int group, Response response)>;
  /// Hears each booked outcome.
  using Feedback = std::function<void(const Row& row, int code)>;

  /// Result codes after which the group counts as used up.
  static constexpr int kUsedUpCodes[] = {10001, 10002, 10012, 10013, 10014, -10001};
  static constexpr int kSuccess = 0;

  LuckyDogModel() = default;

  /// Uses of a group in all.
  GroupUseCounter m_groupUseTimes{"get_luckydog_group_use_times_{0}"};
  /// Uses of a group today.
  GroupUseCounter m_groupTodayUseTimes{"get_luckydog_group_today_use_times_{0}"};

  int GetUseTimes(int group) const { return m_groupUseTimes[group]; }
  void SetUseTimes(int group, int value) const { m_groupUseTimes[group] = value; }
  int GetTodayUseTimes(int group) const { return m_groupTodayUseTimes[group]; }
  void SetTodayUseTimes(int group, int value) const { m_groupTodayUseTimes[group] = value; }

  /// The rows of a lottery, in table order; remembered after the first query of each lottery.
  const Rows& GetLuckyDogTableByLotteryType(int lotteryType);
  /// Those rows of the lottery with that reward type.
  Rows GetLuckyDogTableByLotteryTypeAndRewardType(int lotteryType, ELuckyDogRewardType rewardType);
  /// Every row with that reward type.
  Rows GetAllLuckyDogTableWithRewardType(ELuckyDogRewardType rewardType) const;

  /// Up to `count` entries: each usable row as many times as its group may still use it (a row
  /// without any limit fills what is left of count). True when any entry was added.
  bool TryGetLuckyDogCfgsWithCount(const Rows& luckyDogCfgs, int count, Rows& result) const;
  /// The summed daily (bToday) or lifetime limits of the rows of that reward type; the largest int
  /// when one of them has no limit.
  int GetTotalTimes(const Rows& luckyDogCfgs, ELuckyDogRewardType rewardType, bool bToday) const;
  /// The summed limits less the counters of the rows of that reward type (negative when counters
  /// exceed limits); the largest int when one of them has no limit.
  int GetRemainTimes(const Rows& luckyDogCfgs, ELuckyDogRewardType rewardType, bool bToday) const;

  /// Requests the row of that key when its group may still use it; the row, or none.
  Row RequestWithLuckyDogId(int key, Handle handle, Feedback feedback);
  /// Requests the first row in order whose group may still use it; the row, or none (then neither
  /// handle nor feedback is called).
  Row RequestWithLuckyDogTable(const Rows& cfgs, Handle handle, Feedback feedback);

  /// Whether the row may be used: its day and lifetime limits leave a use, or it has no lifetime limit.
  bool IsUsable(const LuckyDogCfg& row) const;
  /// How many entries a usable row adds to a draw list: what is left of its day, unbounded without a
  /// day limit (the lifetime limit does not bound it).
  std::int64_t Allowance(const LuckyDogCfg& row) const;

 private:
  // Books a result code for the row's group, then tells the caller.
  static void Book(const Row& row, int code, const GroupUseCounter& life, const GroupUseCounter& today,
                   const Feedback& feedback);

  std::map<int, Rows> m_luckyDogCfgDict;
};
