/*
 * Plain value structs for game, match, record, shop and ranking data, plus a few sets of named int
 * constants. Most structs only list their members for the JSON mapping. Two do more: MatchResult
 * writes its mapping by hand so that one member stays out of it, and GameTreasureBoxAward works
 * out its currency and amount from a type string. Content that differs between sub-game kinds is
 * held in the variant GameAddition, next to the generic GameContent.
 */
#pragma once
// The records of the Coinmere game catalogue, matches, plays, treasure boxes, exchange, redemption,
// seasons and rankings.
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/json.h"
#include "engine/base/json_record.h"
#include "net_extra/coinmere/game_records.h"

namespace NetLayer::Coinmere {

struct PrizePool {
  // The entry covers a span of ranks rather than a single one, so a lookup compares a rank with
  // both bounds.
  int minRank = 0;
  int maxRank = 0;
  int vcoin = 0;
  double amount = 0;
  int star = 0;
  BRIMFUL_JSON_FIELDS(PrizePool, minRank, maxRank, vcoin, amount, star)
};

struct Game {
  int id = 0;
  int type = 0;
  int session = 0;
  int sequence = 0;
  int playerCount = 0;
  int costType = 0;
  double cost = 0;
  std::string title;
  std::string description;
  std::int64_t startTime = 0;
  std::int64_t endTime = 0;
  std::vector<PrizePool> prizePool;
  // Values stay as raw Json, so a reader has to check a key's presence and type before using it.
  std::map<std::string, engine::Json> extra;
  bool localGuide = false;
  BRIMFUL_JSON_FIELDS(Game, id, type, session, sequence, playerCount, costType, cost, title, description, startTime,
                      endTime, prizePool, extra, localGuide)

  Game Clone() const { return *this; }
};

struct GameType {
  int id = 0;
  std::string name;
  int sequence = 0;
  std::int64_t startTime = 0;
  std::int64_t endTime = 0;
  bool hot = false;
  BRIMFUL_JSON_FIELDS(GameType, id, name, sequence, startTime, endTime, hot)
};

struct GameProp {
  std::string code;
  int amount = 0;
  BRIMFUL_JSON_FIELDS(GameProp, code, amount)
};

/// The generic part of a match's content; `gameType` is the sub-game kind 0-6.
struct GameContent {
  int gameSession = 0;
  // Selects which alternative of GameAddition goes with this content; kind 2 has none.
  int gameType = 0;
  int duration = 0;
  // Raw Json by key, so the type of each rule has to be checked where it is read.
  std::map<std::string, engine::Json> rule;
  std::vector<GameProp> props;
  std::vector<std::vector<int>> numbers;
  std::vector<int> fruitPattern;
  int shape = 0;
  BRIMFUL_JSON_FIELDS(GameContent, gameSession, gameType, duration, rule, props, numbers, fruitPattern, shape)
};

struct PokerCard {
  int type = 0;
  int point = 0;
  BRIMFUL_JSON_FIELDS(PokerCard, type, point)
};

/// Kinds 0 and 4.
struct NumberCardGameContent {
  std::vector<int> sequence;
  // Three levels deep: it takes three subscripts, such as bingoCards[0][2][1], to reach an int.
  std::vector<std::vector<std::vector<int>>> bingoCards;
  int randomSeed = 0;
  BRIMFUL_JSON_FIELDS(NumberCardGameContent, sequence, bingoCards, randomSeed)
};

/// Kind 1.
struct FirstCardGameContent {
  // The three card contents have the same single member but are separate types on purpose of the
  // variant: std::get and std::holds_alternative by type need each alternative to occur once.
  // Merging them would lose the distinction between kinds 1, 3 and 5.
  std::vector<PokerCard> pokerCards;
  BRIMFUL_JSON_FIELDS(FirstCardGameContent, pokerCards)
};

/// Kind 3.
struct SecondCardGameContent {
  std::vector<PokerCard> pokerCards;
  BRIMFUL_JSON_FIELDS(SecondCardGameContent, pokerCards)
};

/// Kinds 5 and 6.
struct ThirdCardGameContent {
  std::vector<PokerCard> pokerCards;
  BRIMFUL_JSON_FIELDS(ThirdCardGameContent, pokerCards)
};

/// The kind-specific content of a match; none for kind 2 and unknown kinds.
using GameAddition = std::variant<std::monostate, NumberCardGameContent, FirstCardGameContent,
                                  SecondCardGameContent, ThirdCardGameContent>;

/// The sub-game kinds are numbered First to Last and referred to by number.
struct SubGameType {
  static constexpr int First = 0;
  // Inclusive: a loop over the kinds runs while kind <= Last, which gives seven kinds, 0 to 6.
  static constexpr int Last = 6;
};

// Waiting is 0, which is also what `result` holds in a default MatchResult, so that value alone
// does not show that a reply was mapped.
struct MatchResultCode {
  static constexpr int Waiting = 0;
  static constexpr int PreEnter = 1;
  static constexpr int Matched = 2;
};

struct MatchResult {
  std::int64_t playId = 0;
  int result = 0;
  // Optional, so test it before reading. Kinds 5 and 6 share one alternative of `gameAddition`, as
  // do 0 and 4; only `gameType` in here tells such a pair apart.
  std::optional<GameContent> gameContent;
  std::vector<GameUserInfo> rivals;
  /// Filled by the client from the same "gameContent" member; not mapped from the reply.
  GameAddition gameAddition;
  int errorCode = 0;
  // Written out by hand to leave `gameAddition` off the list. A new member has to be added here as
  // well, or it will not be mapped.
  static auto JsonFields() {
    return std::make_tuple(engine::JsonField("playId", &MatchResult::playId),
                           engine::JsonField("result", &MatchResult::result),
                           engine::JsonField("gameContent", &MatchResult::gameContent),
                           engine::JsonField("rivals", &MatchResult::rivals),
                           engine::JsonField("errorCode", &MatchResult::errorCode));
  }
};

/// Sent inside a play submission.
struct OptRecord {
  int version = 0;
  // Spelled with an underscore, unlike `gameType` in the other records; the field list below uses
  // this spelling too.
  int game_type = 0;
  std::vector<std::map<std::string, engine::Json>> opt;
  int bingoCount = 0;
  BRIMFUL_JSON_FIELDS(OptRecord, version, game_type, opt, bingoCount)
};

struct GameTreasureBoxAward {
  // Decides which of the three amounts below counts. The comparison is exact and case-sensitive,
  // so "Ticket" is not a ticket and falls through to stars.
  std::string type;
  int ticket = 0;
  int star = 0;
  int raffleTicket = 0;
  BRIMFUL_JSON_FIELDS(GameTreasureBoxAward, type, ticket, star, raffleTicket)

  bool isTicket() const { return type == "ticket"; }
  bool isStar() const { return type == "star"; }
  bool isRaffle() const { return type == "raffleTicket"; }
  /// The amount of the award's own currency; any other type counts as stars.
  int amount() const { return isRaffle() ? raffleTicket : isTicket() ? ticket : star; }
  // Tests in the same order as amount(), so the two belong together: type "raffleTicket" with
  // raffleTicket 3 and star 10 gives LotteryTicket and 3, while an unknown type gives Star and 10.
  // A new type has to be added to amount(), mType() and newType() alike.
  int mType() const { return isRaffle() ? CurrencyType::LotteryTicket : isTicket() ? CurrencyType::Ticket : CurrencyType::Star; }
  // Differs from mType() for raffle tickets and stars, which have New values; plain tickets give
  // the same value in both.
  int newType() const {
    return isRaffle() ? CurrencyType::NewLotteryTicket : isTicket() ? CurrencyType::Ticket : CurrencyType::NewStar;
  }
};

struct TreasureBoxAward {
  std::vector<GameTreasureBoxAward> awards;
  BRIMFUL_JSON_FIELDS(TreasureBoxAward, awards)
};

struct GameSettleUserInfo {
  std::int64_t showId = 0;
  std::string nickName;
  int gender = 0;
  std::string avatar;
  int status = 0;
  // The -1 defaults, here and on `raffleTicket`, `rewardType`, `score` and `rank`, keep "not
  // given" apart from a real 0, such as a score of 0. Check for -1 before adding or showing these.
  int star = -1;
  int raffleTicket = -1;
  int rewardType = -1;
  double reward = 0;
  std::vector<VcoinAsset> rewards;
  std::int64_t score = -1;
  int rank = -1;
  std::string country;
  bool keepFloat = false;
  BRIMFUL_JSON_FIELDS(GameSettleUserInfo, showId, nickName, gender, avatar, status, star, raffleTicket, rewardType,
                      reward, rewards, score, rank, country, keepFloat)
};

struct GameResult {
  int result = 0;
  std::vector<GameSettleUserInfo> gameRankList;
  int playerCount = 0;
  std::int64_t playTime = 0;
  std::int64_t createTime = 0;
  // A value, not an optional: when there was no box, `awards` inside it is simply empty.
  TreasureBoxAward treasureBoxAward;
  BRIMFUL_JSON_FIELDS(GameResult, result, gameRankList, playerCount, playTime, createTime, treasureBoxAward)
};

struct GameRecordResultDetails {
  // `id` and `playId` are two separate numbers of the same type, so the compiler will not notice
  // if they are swapped.
  std::int64_t id = 0;
  std::int64_t playId = 0;
  std::int64_t score = 0;
  int gameId = 0;
  int gameType = 0;
  int gamePlayerCount = 0;
  int rank = 0;
  std::int64_t playTime = 0;
  std::int64_t finishTime = 0;
  std::int64_t createTime = 0;
  bool win = false;
  // Holds settled players with score and rank, where GameRecord has only `rivals` as GameUserInfo.
  std::vector<GameSettleUserInfo> gameUserInfoList;
  TreasureBoxAward treasureBoxAward;
  BRIMFUL_JSON_FIELDS(GameRecordResultDetails, id, playId, score, gameId, gameType, gamePlayerCount, rank, playTime,
                      finishTime, createTime, win, gameUserInfoList, treasureBoxAward)
};

struct GameRecord {
  std::int64_t id = 0;
  std::int64_t playId = 0;
  std::int64_t score = 0;
  int gameId = 0;
  int gameType = 0;
  int gameSession = 0;
  int gamePlayerCount = 0;
  int rank = 0;
  int playDuration = 0;
  std::vector<GameUserInfo> rivals;
  std::int64_t playTime = 0;
  std::int64_t finishTime = 0;
  std::int64_t createTime = 0;
  int status = 0;
  int rewardType = 0;
  double reward = 0;
  int star = 0;
  std::vector<VcoinAsset> rewards;
  bool win = false;
  BRIMFUL_JSON_FIELDS(GameRecord, id, playId, score, gameId, gameType, gameSession, gamePlayerCount, rank,
                      playDuration, rivals, playTime, finishTime, createTime, status, rewardType, reward, star, rewards,
                      win)
};

struct GameMatch {
  std::int64_t playId = 0;
  int status = 0;
  std::int64_t createTime = 0;
  int gameId = 0;
  std::int64_t playTime = 0;
  std::int64_t score = 0;
  std::vector<GameUserInfo> rivals;
  // The match carries its own prize list beside `gameId`, so prizes can be read without finding
  // the Game.
  std::vector<PrizePool> prizePool;
  int gameType = 0;
  int playerCount = 0;
  BRIMFUL_JSON_FIELDS(GameMatch, playId, status, createTime, gameId, playTime, score, rivals, prizePool, gameType,
                      playerCount)
};

struct ExchangeGoods {
  int id = 0;
  std::string name;
  // The pairs belong together: `fromAmount` is counted in `fromType` and `toAmount` in `toType`.
  // With amounts 100 and 5, 100 of the first type stand against 5 of the second.
  int fromType = 0;
  double fromAmount = 0;
  int toType = 0;
  double toAmount = 0;
  int sequence = 0;
  BRIMFUL_JSON_FIELDS(ExchangeGoods, id, name, fromType, fromAmount, toType, toAmount, sequence)
};

struct CashGoods {
  int id = 0;
  std::string name;
  double value = 0;
  int priceType = 0;
  double price = 0;
  std::string currency;
  int sequence = 0;
  // A list of ints, so one item can allow several ways of payment; CashGoodsRedeemRecord has a
  // single `payType`.
  std::vector<int> supportPayType;
  bool hot = false;
  bool newUserExclusive = false;
  bool hasUsedNewUserExclusive = false;
  BRIMFUL_JSON_FIELDS(CashGoods, id, name, value, priceType, price, currency, sequence, supportPayType, hot,
                      newUserExclusive, hasUsedNewUserExclusive)
};

struct CashGoodsRedeemRecord {
  // Identifies the record and is 64 bits wide, unlike the int CashGoods::id. The record has no
  // field for a goods id, so name, value and price are read from here.
  std::int64_t id = 0;
  std::int64_t showId = 0;
  std::string orderId;
  std::string name;
  double value = 0;
  int priceType = 0;
  double price = 0;
  std::string currency;
  int status = 0;
  int payType = 0;
  std::string payAccount;
  std::string userName;
  std::int64_t createTime = 0;
  std::string avatar;
  std::string country;
  BRIMFUL_JSON_FIELDS(CashGoodsRedeemRecord, id, showId, orderId, name, value, priceType, price, currency, status,
                      payType, payAccount, userName, createTime, avatar, country)
};

struct GameSeason {
  int seasonCode = 0;
  // Independent flags: nothing here stops a season from being both current and unclaimed.
  bool current = false;
  bool unclaimed = false;
  BRIMFUL_JSON_FIELDS(GameSeason, seasonCode, current, unclaimed)
};

struct GameStarRank {
  int rank = 0;
  std::string nickName;
  std::string avatar;
  int star = 0;
  VcoinAsset prize;
  bool self = false;
  std::int64_t showId = 0;
  std::string country;
  BRIMFUL_JSON_FIELDS(GameStarRank, rank, nickName, avatar, star, prize, self, showId, country)
};

// Similar to PrizePool, but the amount is called `prize` and there is a description instead of
// stars, so the two do not map from the same members.
struct SeasonPrizeRange {
  int minRank = 0;
  int maxRank = 0;
  int vcoin = 0;
  double prize = 0;
  std::string desc;
  BRIMFUL_JSON_FIELDS(SeasonPrizeRange, minRank, maxRank, vcoin, prize, desc)
};

struct RankData {
  std::vector<GameStarRank> rankList;
  GameStarRank selfRank;
  std::int64_t startTime = 0;
  std::int64_t endTime = 0;
  // Comes with the same record as the two bounds, so the time left can be taken as endTime - now
  // without the device clock: 5000 - 4200 leaves 800.
  std::int64_t now = 0;
  std::vector<VcoinAsset> prizes;
  std::vector<SeasonPrizeRange> rangePrize;
  BRIMFUL_JSON_FIELDS(RankData, rankList, selfRank, startTime, endTime, now, prizes, rangePrize)
};

/// What opening a treasure box gave.
struct TreasureBoxOpening {
  // This struct has no JSON field list, so its members have to be filled one by one.
  std::vector<GameTreasureBoxAward> awards;
  std::vector<GameTreasureBoxAward> totalAwards;
  std::int64_t batchId = 0;
};

/// A finished play as the server's messages describe it.
struct GameMessageResult {
  // Spelled `payerCount`, not `playerCount` as in GameResult, and mapped under that spelling.
  int payerCount = 0;
  int rank = 0;
  std::vector<GameUserInfo> rivals;
  std::int64_t playTime = 0;
  std::int64_t createTime = 0;
  std::int64_t recordId = 0;
  int gameType = 0;
  int status = 0;
  int rewardType = 0;
  double reward = 0;
  std::vector<VcoinAsset> rewards;
  bool win = false;
  std::int64_t showId = 0;
  BRIMFUL_JSON_FIELDS(GameMessageResult, payerCount, rank, rivals, playTime, createTime, recordId, gameType, status,
                      rewardType, reward, rewards, win, showId)
};

struct PayType {
  static constexpr int PayPal = 0;
  static constexpr int Amazon = 1;
  // Has the same value as the first constant, so a switch cannot have a case for both.
  static constexpr int PPType = 0;
};

struct BattleSession {
  static constexpr int Event = 0;
  static constexpr int Ticket = 1;
};

struct GameRecordStatus {
  // Numbering starts at 2, so a record's default status of 0 equals none of these.
  static constexpr int Finished = 2;
  static constexpr int OverTime = 3;
  static constexpr int DrawRound = 4;
};

struct MessageRecordResult {
  // Win is 0, so an int that was only zero-initialised compares equal to it; make sure the value
  // was really set before testing.
  static constexpr int Win = 0;
  static constexpr int Lose = 1;
  static constexpr int Draw = 2;
};

}  // namespace NetLayer::Coinmere
