#pragma once
// The records every endpoint of the Coinmere game server shares, and its result codes.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/base/json.h"
#include "engine/base/json_record.h"
#include "net_extra/common/game_envelope.h"

namespace NetLayer::Coinmere {

/// Every Coinmere reply, decoded.
using GameResponse = Extra::GameEnvelope;

/// The server's result codes.
struct GameErrorCode {
  static constexpr int SUCCEED = 0;
  static constexpr int UNKNOWN = 1000;
  static constexpr int INVALID_PARAM = 1001;
  static constexpr int GAME_TOKEN_FAILED = 2001;
  static constexpr int INVALID_TOKEN = 2002;
  static constexpr int DEVICEUSERLIMIT = 2004;
  static constexpr int NICKNAME_DUPLICATED = 2005;
  static constexpr int NEED_SIGNIN_WITH_3RD = 2007;
  static constexpr int ACCOUNT_FROZEN = 2008;
  static constexpr int ACCOUNT_BLOCKED = 2009;
  static constexpr int GAME_MISSING = 3001;
  static constexpr int MATCH_FAILED = 3002;
  static constexpr int LACK_OF_ENTRANCE_FEE = 3003;
  static constexpr int DUPLICATE_SUBMIT = 3004;
  static constexpr int MATCH_LIMIT = 3013;
  static constexpr int MATCH_LIMIT_CASH = 3014;
  static constexpr int MATCH_LIMIT_TICKET = 3015;
  static constexpr int NEW_USER_EXCLUSIVE_FAILED = 4004;
  static constexpr int WITHDRAW_LIMIT = 4005;
  static constexpr int ACTIVITY_NOEXIST_OR_OVERDUE = 5001;
  static constexpr int RAFFLE_NONE = 6001;
};

/// How a user signed in (there is no 5).
struct LoginType {
  static constexpr int Vistor = 0;
  static constexpr int Mobile = 1;
  static constexpr int Facebook = 2;
  static constexpr int Twitter = 3;
  static constexpr int Google = 4;
  static constexpr int Apple = 6;
  static constexpr int Email = 7;
};

/// The outcome of a reward claim.
struct ClaimResult {
  static constexpr int Success = 0;
  static constexpr int Failed = 1;
  static constexpr int Repeated = 2;
};

/// The currencies of assets and awards.
struct CurrencyType {
  static constexpr int Cash = 0;
  static constexpr int Ticket = 1;
  static constexpr int CashPledge = 2;
  static constexpr int NewStar = 3;
  static constexpr int NewLotteryTicket = 4;
  static constexpr int Star = 102;
  static constexpr int LotteryTicket = 103;
};

/// An amount of one currency.
struct VcoinAsset {
  int type = 0;
  double amount = 0;
  BRIMFUL_JSON_FIELDS(VcoinAsset, type, amount)
};

/// One localised text.
struct Description {
  std::string language;
  std::string text;
  BRIMFUL_JSON_FIELDS(Description, language, text)
};

/// The user's profile and balances.
struct GameUserInfo {
  std::int64_t showId = 0;
  std::string openId;
  std::string nickName;
  std::string thirdPartyNickName;
  int gender = 0;
  std::string avatar;
  std::string email;
  std::string country;
  /// The server's time, milliseconds since 1970 UTC.
  std::int64_t timestamp = 0;
  std::string accountId;
  int loginType = 0;
  std::int64_t createTime = 0;
  std::vector<VcoinAsset> assets;
  int star = 0;
  bool initialized = false;
  bool recharge = false;
  int loginDay = 0;
  double totalCashCount = 0;
  int totalGameCount = 0;
  BRIMFUL_JSON_FIELDS(GameUserInfo, showId, openId, nickName, thirdPartyNickName, gender, avatar, email, country,
                      timestamp, accountId, loginType, createTime, assets, star, initialized, recharge, loginDay,
                      totalCashCount, totalGameCount)
};

struct LoginInfo {
  std::int64_t showId = 0;
  std::string nickName;
  int gender = 0;
  std::string avatar;
  std::string email;
  std::int64_t createTime = 0;
  std::string token;
  std::int64_t tokenExpireAt = 0;
  bool initialized = false;
  BRIMFUL_JSON_FIELDS(LoginInfo, showId, nickName, gender, avatar, email, createTime, token, tokenExpireAt,
                      initialized)

  /// A user record with the profile fields of the login; the rest at their defaults.
  GameUserInfo GetUserInfo() const;
};

/// A player's game statistics.
struct GameUserData {
  std::int64_t showId = 0;
  std::string nickName;
  int gender = 0;
  std::string avatar;
  std::string country;
  std::map<std::string, int> favoriteGames;
  int recentGameWinCount = 0;
  int recentGameLoseCount = 0;
  int recentGameDrawCount = 0;
  int gameWinCount = 0;
  int gameWinStreakCount = 0;
  int loginDay = 0;
  double totalCashCount = 0;
  BRIMFUL_JSON_FIELDS(GameUserData, showId, nickName, gender, avatar, country, favoriteGames, recentGameWinCount,
                      recentGameLoseCount, recentGameDrawCount, gameWinCount, gameWinStreakCount, loginDay,
                      totalCashCount)
};

/// One advert-display counter.
struct AdCount {
  int type = 0;
  std::int64_t count = 0;
  BRIMFUL_JSON_FIELDS(AdCount, type, count)
};

/// A named server setting with its values.
struct AppConfig {
  std::string key;
  std::string description;
  std::map<std::string, engine::Json> value;
  BRIMFUL_JSON_FIELDS(AppConfig, key, description, value)
};

}  // namespace NetLayer::Coinmere
