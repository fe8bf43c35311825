/*
 * Sends the invitation, task, activity, raffle and spin requests and turns each reply into a typed
 * answer. A method builds its request with Call, puts GET parameters into the conditions and POST
 * parameters into the body, passes it to Request and maps the reply in a Then continuation.
 * Failure travels as a value: an empty optional, or -1 in the two methods that answer a pair.
 * Requests that go through ClaimAs, and BindShareId when asked, also show the error code as a
 * toast; the others drop the code.
 */
#include "net_extra/coinmere/invite_web_api.h"

#include "engine/base/format.h"
#include "net/core/json_helper.h"
#include "net_extra/common/error_toast.h"

namespace NetLayer::Coinmere {
namespace {

using Extra::ReplyAs;
using Extra::ReplyMember;

// An integer member of a good reply, 0 when absent; none on failure or for another type.
std::optional<int> IntMember(const GameResponse& reply, std::string_view key) {
  // This test has to come first, because `reply.data` is dereferenced on the next line and is
  // relied on only for a good reply.
  if (!reply.bOk()) return std::nullopt;
  engine::Result<int> value = JsonHelper::optInt(*reply.data, key);
  if (!value) return std::nullopt;
  return *value;
}

}  // namespace

void InviteWebApi::ToastError(int code) { Extra::ErrorToast::Show(engine::Format("Error Code:{0}", code)); }

// Private and defined in this source file, so it can be instantiated only by the methods below; a
// use from another source file would not link.
template <typename T>
engine::Promise<std::optional<T>> InviteWebApi::ClaimAs(RequestBuilder builder) {
  return Request(std::move(builder)).Then([](const GameResponse& reply) {
    std::optional<T> answer = ReplyAs<T>(reply);
    // The toast depends on the missing answer, not on `bOk`, so a reply that cannot be mapped onto
    // T shows it too. ToastError is static, so this continuation captures nothing and does not
    // touch the client object.
    if (!answer) ToastError(reply.error_code);
    return answer;
  });
}

engine::Promise<std::optional<UserShareInfo>> InviteWebApi::GetGameSettleInfo() {
  return Request(Call("/api/v1/share/task", "GET")).Then(ReplyAs<UserShareInfo>);
}

engine::Promise<std::pair<int, int>> InviteWebApi::BindShareId(const std::string& shareCode, bool needMsg) {
  RequestBuilder builder = Call("/api/v1/share/invited", "POST");
  builder.SetBody({{"shareCode", shareCode}});
  // `needMsg` is captured by value because the continuation can run after BindShareId has
  // returned.
  return Request(std::move(builder)).Then([needMsg](const GameResponse& reply) {
    std::optional<int> result = IntMember(reply, "result");
    // Both returns must deduce the same pair type, hence `*result` and not the optional. A reply
    // with "result" 2 gives first = 2, and one without the member gives first = 0; only -1 stands
    // for failure.
    if (result) return std::pair{*result, reply.error_code};
    if (needMsg) ToastError(reply.error_code);
    return std::pair{-1, reply.error_code};
  });
}

engine::Promise<std::optional<UserShareInfo>> InviteWebApi::RemoveInvitedUser(std::int64_t inviteeId) {
  // The answer is a whole UserShareInfo, so the caller can replace the one it got from
  // GetGameSettleInfo instead of editing the list itself.
  RequestBuilder builder = Call("/api/v1/share/removeInvitee", "POST");
  builder.SetBody({{"inviteeId", inviteeId}});
  return ClaimAs<UserShareInfo>(std::move(builder));
}

engine::Promise<std::optional<ClaimShareRewardResult>> InviteWebApi::ClaimShareReward(std::int64_t inviteeId,
                                                                                      int sequence) {
  RequestBuilder builder = Call("/api/v1/share/claim", "POST", true, true);
  builder.SetBody({{"inviteeId", inviteeId}, {"sequence", sequence}});
  return ClaimAs<ClaimShareRewardResult>(std::move(builder));
}

engine::Promise<std::optional<int>> InviteWebApi::GetInvitedStatus() {
  // A missing "status" and a real 0 look the same to the caller; only a failure or a member of
  // another type gives none.
  return Request(Call("/api/v1/share/invitedStatus", "GET")).Then([](const GameResponse& reply) {
    return IntMember(reply, "status");
  });
}

engine::Promise<std::optional<BingoActivityContent>> InviteWebApi::GetBingoActivityContent(const std::string& code,
                                                                                           bool sync) {
  // One flag feeds both switches of Call, so a caller cannot set them separately here.
  RequestBuilder builder = Call("/api/v1/task", "GET", sync, sync);
  builder.SetConditions({{"code", code}});
  return Request(std::move(builder)).Then(ReplyAs<BingoActivityContent>);
}

engine::Promise<std::optional<ClaimBingoActivityRewarResult>> InviteWebApi::ClaimBingoActivityReward(
    const std::string& code, bool bDouble) {
  // The same path as GetBingoActivityContent; the POST method and the body make it a claim. The
  // code goes into the body here, not into the conditions.
  RequestBuilder builder = Call("/api/v1/task", "POST", true, true);
  builder.SetBody({{"code", code}, {"goDouble", bDouble}});
  return ClaimAs<ClaimBingoActivityRewarResult>(std::move(builder));
}

engine::Promise<std::optional<ClaimBingoActivityRewarResult>> InviteWebApi::DoubleBingoActivityReward(
    std::int64_t rewardId, int doubleType) {
  RequestBuilder builder = Call("/api/v1/task/double", "POST", true, true);
  // The parameter `doubleType` travels as "type", and the reward is named by the id that an
  // earlier claim returned.
  builder.SetBody({{"rewardId", rewardId}, {"type", doubleType}});
  return ClaimAs<ClaimBingoActivityRewarResult>(std::move(builder));
}

engine::Promise<std::optional<std::vector<VcoinAsset>>> InviteWebApi::GetOverTimeReward(float timeOut) {
  RequestBuilder builder = Call("/api/v1/activity/overtime_reward", "GET");
  // The value is handed over as it is; the rule that only seconds above 0 count is not checked
  // here.
  builder.SetTimeOut(timeOut);
  return Request(std::move(builder)).Then([](const GameResponse& reply) {
    return ReplyMember<std::vector<VcoinAsset>>(reply, "rewards");
  });
}

engine::Promise<std::optional<OperationActivity>> InviteWebApi::GetOperationActivity() {
  return Request(Call("/api/v2/activity", "GET")).Then([](const GameResponse& reply) -> std::optional<OperationActivity> {
    auto activities = ReplyMember<std::vector<ActivityBody>>(reply, "data");
    auto goods = ReplyMember<std::map<std::string, RechargeGoods>>(reply, "goodsMap");
    // Both members are required: a good reply with activities but no "goodsMap" still resolves
    // none, so callers never get activities without their goods map.
    if (!activities || !goods) return std::nullopt;
    return OperationActivity{std::move(*activities), std::move(*goods)};
  });
}

engine::Promise<std::optional<ActivityTaskContent>> InviteWebApi::GetActivityTaskContent(const std::string& code,
                                                                                         bool /*allCase*/) {
  RequestBuilder builder = Call("/api/v1/activity/task", "GET");
  builder.SetConditions({{"code", code}});
  return Request(std::move(builder)).Then(ReplyAs<ActivityTaskContent>);
}

engine::Promise<std::optional<ClaimActivityRewardResult>> InviteWebApi::ClaimActivityReward(const std::string& code,
                                                                                            int sequence) {
  RequestBuilder builder = Call("/api/v1/activity/task", "POST", true, true);
  // The POST names the activity "activityCode", whereas the GET on the same path names it "code".
  builder.SetBody({{"activityCode", code}, {"sequence", sequence}});
  return ClaimAs<ClaimActivityRewardResult>(std::move(builder));
}

engine::Promise<std::optional<WeekTaskContent>> InviteWebApi::GetWeekActivityContent() {
  return Request(Call("/api/v1/activity/task/week", "GET")).Then(ReplyAs<WeekTaskContent>);
}

engine::Promise<std::optional<BindTaskResult>> InviteWebApi::BindWeekTask(const std::string& code) {
  RequestBuilder builder = Call("/api/v1/activity/task/bind", "POST");
  builder.SetBody({{"activityCode", code}});
  return ClaimAs<BindTaskResult>(std::move(builder));
}

engine::Promise<std::pair<int, std::optional<RaffleInfo>>> InviteWebApi::GetCurrentRaffleInfo(bool bIndicator) {
  return Request(Call("/api/v1/raffle/current", "GET", true, bIndicator)).Then([](const GameResponse& reply) {
    std::optional<RaffleInfo> info = ReplyAs<RaffleInfo>(reply);
    // Braces evaluate left to right, so `info` is tested before std::move is applied to it. The
    // number repeats whether the optional is filled: 0 with a record, -1 without.
    return std::pair{info ? 0 : -1, std::move(info)};
  });
}

engine::Promise<std::optional<std::vector<std::string>>> InviteWebApi::BetCurrentRaffle(int id, int count) {
  RequestBuilder builder = Call("/api/v1/raffle/bet", "POST");
  // `count` is how many tickets to bet, although its key is "raffleTicketNumber". The reply's
  // "raffleTicketNumbers" holds the numbers of tickets as strings, so betting 3 does not mean
  // betting on ticket 3.
  builder.SetBody({{"raffleId", id}, {"raffleTicketNumber", count}});
  return Request(std::move(builder)).Then([](const GameResponse& reply) {
    return ReplyMember<std::vector<std::string>>(reply, "raffleTicketNumbers");
  });
}

engine::Promise<std::optional<RaffleRank>> InviteWebApi::BetRankRequest(int id) {
  RequestBuilder builder = Call("/api/v1/raffle/rank", "GET", true, true);
  builder.SetConditions({{"raffleId", id}});
  return Request(std::move(builder)).Then(ReplyAs<RaffleRank>);
}

engine::Promise<std::optional<int>> InviteWebApi::GetAdBetLeft(bool bIndicator) {
  // The third argument is fixed to true and only the fourth follows the caller, unlike
  // GetBingoActivityContent, where one flag sets both.
  return Request(Call("/api/v1/raffle/adBetLeft", "GET", true, bIndicator)).Then([](const GameResponse& reply) {
    return IntMember(reply, "adBetLeft");
  });
}

engine::Promise<std::optional<std::string>> InviteWebApi::BetCurrentRaffleWithAd(int id) {
  RequestBuilder builder = Call("/api/v1/raffle/adBet", "POST", true, true);
  builder.SetBody({{"raffleId", id}});
  return Request(std::move(builder)).Then([](const GameResponse& reply) -> std::optional<std::string> {
    // As in IntMember, the reply must be good before `data` is dereferenced.
    if (!reply.bOk()) return std::nullopt;
    return JsonHelper::optString(*reply.data, "raffleTicketNumber");
  });
}

// Inside the class the plain name RaffleHistory means this method, so the record of the same name
// has to be written with its full namespace, as in the alias below.
engine::Promise<std::optional<std::vector<RaffleHistory>>> InviteWebApi::RaffleHistory(bool bIndicator, int limit,
                                                                                       std::int64_t cursor) {
  using History = std::vector<::NetLayer::Coinmere::RaffleHistory>;
  RequestBuilder builder = Call("/api/v1/raffle/history", "GET", true, bIndicator);
  // The raffle's first page is cursor -1, and a later page names the cursor first.
  builder.SetConditions(cursor == -1 ? engine::Json{{"limit", limit}} : engine::Json{{"cursor", cursor}, {"limit", limit}});
  return Request(std::move(builder)).Then([](const GameResponse& reply) -> std::optional<History> {
    if (!reply.bOk()) return std::nullopt;
    // Failure was already answered above, so falling back to an empty list affects good replies
    // only. A caller can thus tell "no history" (an empty list) from "request failed" (none).
    return ReplyMember<History>(reply, "raffleHistoryList").value_or(History{});
  });
}

engine::Promise<std::optional<RaffleResult>> InviteWebApi::GetRaffleResult() {
  return Request(Call("/api/v1/raffle/result", "GET", true, false)).Then(ReplyAs<RaffleResult>);
}

engine::Promise<std::optional<std::vector<VcoinAsset>>> InviteWebApi::ClaimRafflePrzie(int id) {
  RequestBuilder builder = Call("/api/v1/raffle/acceptPrize", "POST", true, true);
  builder.SetBody({{"raffleId", id}});
  // A failed claim gives none without a toast, because this does not go through ClaimAs; the
  // caller has to report it.
  return Request(std::move(builder)).Then([](const GameResponse& reply) {
    return ReplyMember<std::vector<VcoinAsset>>(reply, "prize");
  });
}

engine::Promise<std::optional<LuckySpinInfo>> InviteWebApi::GetLuckySpinInfo(bool indicator) {
  return Request(Call("/api/v1/spin", "GET", true, indicator)).Then(ReplyAs<LuckySpinInfo>);
}

engine::Promise<std::optional<std::vector<SpinAward>>> InviteWebApi::StartLuckySpin(int type) {
  RequestBuilder builder = Call("/api/v1/spin", "POST", true, true);
  builder.SetBody({{"type", type}});
  // Only the "awards" list is passed on. The counts in LuckySpinInfo are not part of this answer,
  // so a caller that needs them afresh calls GetLuckySpinInfo again.
  return Request(std::move(builder)).Then([](const GameResponse& reply) {
    return ReplyMember<std::vector<SpinAward>>(reply, "awards");
  });
}

}  // namespace NetLayer::Coinmere
