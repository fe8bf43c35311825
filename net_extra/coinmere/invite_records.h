/*
 * Plain value structs that InviteWebApi fills from server replies and hands to its callers inside
 * a std::optional. Every number and flag has a default, so a freshly built record holds known
 * values. Larger replies nest the smaller structs, which is why a struct is declared before those
 * that contain it. OperationActivity is the one record without a JSON field list, because
 * InviteWebApi assembles it from two members of a single reply.
 */
#pragma once
// The records of the Coinmere invitations, task programme, activities, raffle and lucky spin.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/base/json.h"
#include "engine/base/json_record.h"
#include "net_extra/coinmere/game_records.h"

namespace NetLayer::Coinmere {

struct ShareTaskDetail {
  int sequence = 0;
  int type = 0;
  int target = 0;
  int process = 0;
  int status = 0;
  // `rewardType` and `reward` describe a single amount, while `rewards` is a separate list of
  // assets; nothing here keeps the two forms in step.
  int rewardType = 0;
  double reward = 0;
  std::vector<VcoinAsset> rewards;
  std::vector<Description> descriptions;
  // A member left out of this list is not mapped and keeps its default, so a new field has to be
  // added both above and here.
  BRIMFUL_JSON_FIELDS(ShareTaskDetail, sequence, type, target, process, status, rewardType, reward, rewards,
                      descriptions)
};

struct ShareTask {
  // RemoveInvitedUser and ClaimShareReward send an id under this same name.
  std::int64_t inviteeId = 0;
  std::string inviteeAvatar;
  std::string inviteeName;
  int sequence = 0;
  bool claimUnlock = false;
  std::vector<ShareTaskDetail> details;
  BRIMFUL_JSON_FIELDS(ShareTask, inviteeId, inviteeAvatar, inviteeName, sequence, claimUnlock, details)
};

struct UserShareInfo {
  std::string shareCode;
  int inviteCount = 0;
  std::vector<ShareTask> taskList;
  BRIMFUL_JSON_FIELDS(UserShareInfo, shareCode, inviteCount, taskList)
};

struct ClaimShareRewardResult {
  int result = 0;
  int rewardType = 0;
  double reward = 0;
  // This code belongs to the claim's own content and is separate from the reply's `error_code`.
  // InviteWebApi shows its toast from the latter, and only when no record could be made, so a
  // caller that receives this record has to look at `errorCode` itself.
  int errorCode = 0;
  std::vector<VcoinAsset> rewards;
  BRIMFUL_JSON_FIELDS(ClaimShareRewardResult, result, rewardType, reward, errorCode, rewards)
};

struct BingoActivityContent {
  std::vector<VcoinAsset> reward;
  std::string name;
  int taskCycle = 0;
  int count = 0;
  int limitCount = 0;
  std::map<std::string, engine::Json> extra;
  BRIMFUL_JSON_FIELDS(BingoActivityContent, reward, name, taskCycle, count, limitCount, extra)
};

struct ClaimBingoActivityRewarResult {
  std::vector<VcoinAsset> reward;
  // The handle for a follow-up: DoubleBingoActivityReward sends a reward id rather than the
  // activity code, and its answer has this same shape.
  std::int64_t rewardId = 0;
  BRIMFUL_JSON_FIELDS(ClaimBingoActivityRewarResult, reward, rewardId)
};

struct ActivityTask2 {
  int sequence = 0;
  // Progress is held as double here but as int in ActivityTask, so code shared between the two
  // must not cut 2.5 of 10 down to 2.
  double target = 0;
  double process = 0;
  int status = 0;
  std::vector<VcoinAsset> award;
  std::vector<Description> descriptions;
  // The default is -1 rather than 0, so an unset id differs from the 0 that a default
  // RechargeGoods carries. The keys of OperationActivity::goodsMap are strings, so this int cannot
  // be used as a key without conversion.
  int goodsId = -1;
  BRIMFUL_JSON_FIELDS(ActivityTask2, sequence, target, process, status, award, descriptions, goodsId)
};

struct ActivityBody {
  std::string activityCode;
  std::vector<ActivityTask2> tasks;
  std::int64_t startTime = 0;
  std::int64_t endTime = 0;
  int iconType = 0;
  std::string resource;
  int sequence = 0;
  int type = 0;
  std::string group;
  BRIMFUL_JSON_FIELDS(ActivityBody, activityCode, tasks, startTime, endTime, iconType, resource, sequence, type, group)
};

struct RechargeGoods {
  int id = 0;
  std::string name;
  double price = 0;
  bool hot = false;
  int sequence = 0;
  std::vector<VcoinAsset> gift;
  int pay_type = 0;
  int picture_number = 1;
  int type = 0;
  BRIMFUL_JSON_FIELDS(RechargeGoods, id, name, price, hot, sequence, gift, pay_type, picture_number, type)
};

/// The operation activities with the goods they sell, by goods key.
struct OperationActivity {
  // In the reply this list sits under "data" while the goods sit under "goodsMap", so the two are
  // read separately in GetOperationActivity.
  std::vector<ActivityBody> activities;
  std::map<std::string, RechargeGoods> goodsMap;
};

struct ActivityTask {
  int sequence = 0;
  int type = 0;
  int target = 0;
  int process = 0;
  int status = 0;
  VcoinAsset vcoinReward;
  int starReward = 0;
  std::vector<Description> descriptions;
  std::vector<VcoinAsset> award;
  BRIMFUL_JSON_FIELDS(ActivityTask, sequence, type, target, process, status, vcoinReward, starReward, descriptions,
                      award)
};

struct ActivityTaskContent {
  std::string activityCode;
  int level = 0;
  std::vector<ActivityTask> tasks;
  std::int64_t startTime = 0;
  std::int64_t endTime = 0;
  BRIMFUL_JSON_FIELDS(ActivityTaskContent, activityCode, level, tasks, startTime, endTime)
};

struct ClaimActivityRewardResult {
  int result = 0;
  VcoinAsset vcoinReward;
  int starReward = 0;
  std::vector<VcoinAsset> reward;
  std::int64_t rewardId = 0;
  BRIMFUL_JSON_FIELDS(ClaimActivityRewardResult, result, vcoinReward, starReward, reward, rewardId)
};

struct WeekActivity {
  std::string activityCode;
  int level = 0;
  double totalCashNum = 0;
  std::int64_t startTime = 0;
  std::int64_t endTime = 0;
  BRIMFUL_JSON_FIELDS(WeekActivity, activityCode, level, totalCashNum, startTime, endTime)
};

struct WeekTaskContent {
  std::vector<WeekActivity> weekActivities;
  // Empty by default; test for that before looking for the matching `activityCode` in
  // `weekActivities`.
  std::string bindActivityCode;
  std::int64_t startTime = 0;
  std::int64_t endTime = 0;
  BRIMFUL_JSON_FIELDS(WeekTaskContent, weekActivities, bindActivityCode, startTime, endTime)
};

struct BindTaskResult {
  int result = 0;
  // The tasks come back with the binding itself, in the same element type as ActivityTaskContent.
  std::vector<ActivityTask> tasks;
  std::int64_t startTime = 0;
  std::int64_t endTime = 0;
  BRIMFUL_JSON_FIELDS(BindTaskResult, result, tasks, startTime, endTime)
};

struct RafflePrizeDistribution {
  int rank = 0;
  int rankNumber = 0;
  std::vector<VcoinAsset> currentPrize;
  BRIMFUL_JSON_FIELDS(RafflePrizeDistribution, rank, rankNumber, currentPrize)
};

struct RaffleInfo {
  // The bet, rank and prize requests identify a raffle by `raffleId`; `raffleCode` is not sent by
  // any of them.
  int raffleId = 0;
  int raffleCode = 0;
  std::int64_t startTime = 0;
  std::int64_t endTime = 0;
  std::vector<Description> rule;
  int userTicketCount = 0;
  int currentTicketCount = 0;
  std::vector<VcoinAsset> currentJackpot;
  std::vector<RafflePrizeDistribution> prizeCurrentDistribution;
  bool isBiggestJackpot = false;
  std::vector<std::string> userTotalRaffleTicketNumbers;
  int userTicket = 0;
  BRIMFUL_JSON_FIELDS(RaffleInfo, raffleId, raffleCode, startTime, endTime, rule, userTicketCount, currentTicketCount,
                      currentJackpot, prizeCurrentDistribution, isBiggestJackpot, userTotalRaffleTicketNumbers,
                      userTicket)
};

struct RaffleRankInfo {
  std::int64_t showId = 0;
  std::string nickName;
  std::string avatar;
  std::string country;
  int rank = 0;
  int betCount = 0;
  BRIMFUL_JSON_FIELDS(RaffleRankInfo, showId, nickName, avatar, country, rank, betCount)
};

struct RaffleRank {
  std::vector<RaffleRankInfo> rankList;
  // A value, not an optional, so it exists even if nothing was filled in; `rank` is then 0.
  RaffleRankInfo selfRank;
  std::int64_t drawTime = 0;
  int currentTicketCount = 0;
  BRIMFUL_JSON_FIELDS(RaffleRank, rankList, selfRank, drawTime, currentTicketCount)
};

struct RaffleRankRecord {
  int rank = 0;
  GameUserInfo userinfo;
  std::vector<VcoinAsset> prize;
  // Ticket numbers are strings throughout the raffle records, which keeps leading zeros: "0042"
  // would become 42 as an int.
  std::string number;
  BRIMFUL_JSON_FIELDS(RaffleRankRecord, rank, userinfo, prize, number)
};

struct RaffleHistory {
  int raffleId = 0;
  int raffleCode = 0;
  /// The server's member is "starTime".
  std::int64_t starTime = 0;
  std::int64_t endTime = 0;
  std::vector<RaffleRankRecord> rankRecords;
  std::vector<std::string> userRaffleTicketNumbers;
  BRIMFUL_JSON_FIELDS(RaffleHistory, raffleId, raffleCode, starTime, endTime, rankRecords, userRaffleTicketNumbers)
};

// Close to RaffleHistory, but the start member is spelled `startTime` here and there is a
// consolation prize, so neither field list can stand in for the other.
struct RaffleResult {
  int raffleId = 0;
  int raffleCode = 0;
  std::int64_t startTime = 0;
  std::int64_t endTime = 0;
  std::vector<RaffleRankRecord> rankRecords;
  std::vector<VcoinAsset> consolationPrize;
  BRIMFUL_JSON_FIELDS(RaffleResult, raffleId, raffleCode, startTime, endTime, rankRecords, consolationPrize)
};

struct SpinAward {
  std::string type;
  int star = 0;
  int raffleTicket = 0;
  double cash = 0;
  BRIMFUL_JSON_FIELDS(SpinAward, type, star, raffleTicket, cash)
};

struct LuckySpinInfo {
  int freeLimit = 0;
  int adLimit = 0;
  int freeCount = 0;
  int adCount = 0;
  // The key is "award" here, while StartLuckySpin reads its list of the same element type from
  // "awards".
  std::vector<SpinAward> award;
  BRIMFUL_JSON_FIELDS(LuckySpinInfo, freeLimit, adLimit, freeCount, adCount, award)
};

}  // namespace NetLayer::Coinmere
