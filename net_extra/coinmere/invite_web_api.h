#pragma once
// The Coinmere client's second half: invitations by share code, the task programme, operation
// activities, activity and week tasks, the raffle and the lucky spin. It speaks to the same server
// with the same preparation and envelope as GameWebApi, and shows refusals of the claims as an
// error toast.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "net_extra/coinmere/game_web_api.h"
#include "net_extra/coinmere/invite_records.h"

namespace NetLayer::Coinmere {

class InviteWebApi : public GameWebApi {
 public:
  using GameWebApi::GameWebApi;

  /// "Error Code:" and the code, as the error toast.
  static void ToastError(int code);

  // Invitations.
  engine::Promise<std::optional<UserShareInfo>> GetGameSettleInfo();
  /// (the reply's "result", 0) on success; with `needMsg` a failure shows the toast and answers
  /// (-1, code), without it (-1, code) and no toast.
  engine::Promise<std::pair<int, int>> BindShareId(const std::string& shareCode, bool needMsg);
  engine::Promise<std::optional<UserShareInfo>> RemoveInvitedUser(std::int64_t inviteeId);
  engine::Promise<std::optional<ClaimShareRewardResult>> ClaimShareReward(std::int64_t inviteeId, int sequence);
  /// The reply's "status" (0 when absent); none on failure.
  engine::Promise<std::optional<int>> GetInvitedStatus();

  // Task programme.
  engine::Promise<std::optional<BingoActivityContent>> GetBingoActivityContent(const std::string& code, bool sync);
  engine::Promise<std::optional<ClaimBingoActivityRewarResult>> ClaimBingoActivityReward(const std::string& code,
                                                                                         bool bDouble);
  engine::Promise<std::optional<ClaimBingoActivityRewarResult>> DoubleBingoActivityReward(std::int64_t rewardId,
                                                                                          int doubleType);

  // Activities.
  /// `timeOut` seconds above 0 replace the client's time-out.
  engine::Promise<std::optional<std::vector<VcoinAsset>>> GetOverTimeReward(float timeOut);
  engine::Promise<std::optional<OperationActivity>> GetOperationActivity();
  /// Failures resolve none whether or not `allCase` is set.
  engine::Promise<std::optional<ActivityTaskContent>> GetActivityTaskContent(const std::string& code, bool allCase);
  engine::Promise<std::optional<ClaimActivityRewardResult>> ClaimActivityReward(const std::string& code, int sequence);
  engine::Promise<std::optional<WeekTaskContent>> GetWeekActivityContent();
  engine::Promise<std::optional<BindTaskResult>> BindWeekTask(const std::string& code);

  // Raffle.
  /// (0, info), or (-1, none).
  engine::Promise<std::pair<int, std::optional<RaffleInfo>>> GetCurrentRaffleInfo(bool bIndicator);
  engine::Promise<std::optional<std::vector<std::string>>> BetCurrentRaffle(int id, int count);
  engine::Promise<std::optional<RaffleRank>> BetRankRequest(int id);
  /// The reply's "adBetLeft" (0 when absent); none on failure.
  engine::Promise<std::optional<int>> GetAdBetLeft(bool bIndicator);
  engine::Promise<std::optional<std::string>> BetCurrentRaffleWithAd(int id);
  /// cursor -1 asks for the first page; a good reply without a list answers an empty one.
  engine::Promise<std::optional<std::vector<::NetLayer::Coinmere::RaffleHistory>>> RaffleHistory(bool bIndicator,
                                                                                                   int limit,
                                                                                                   std::int64_t cursor);
  engine::Promise<std::optional<RaffleResult>> GetRaffleResult();
  engine::Promise<std::optional<std::vector<VcoinAsset>>> ClaimRafflePrzie(int id);

  // Lucky spin.
  engine::Promise<std::optional<LuckySpinInfo>> GetLuckySpinInfo(bool indicator);
  engine::Promise<std::optional<std::vector<SpinAward>>> StartLuckySpin(int type);

 private:
  /// The reply mapped onto T; a failure shows the error toast and answers none.
  template <typename T>
  engine::Promise<std::optional<T>> ClaimAs(RequestBuilder builder);
};

}  // namespace NetLayer::Coinmere
