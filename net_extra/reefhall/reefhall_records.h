/*
 * Gives the game client typed values in place of raw JSON. Records with a field list are mapped
 * from reply members or, like the login token, written out as text. The reply bodies without such
 * a list are put together by GameWebApi from several members of one reply and filled by position,
 * so their member order is part of the contract. Every number and flag has an initial value, so a
 * default-constructed record holds nothing indeterminate.
 */
#pragma once
// The records and result codes of the Reefhall game server.
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/base/json_record.h"
#include "net_extra/common/game_envelope.h"

namespace NetLayer::Reefhall {

/// Every Reefhall reply, decoded.
using GameResponse = Extra::GameEnvelope;

// Plain int constants, so they compare directly with a reply's error_code. The client treats 2001
// and 2002 apart from the rest, because those two lead to a new login instead of an ordinary error
// report.
struct GameErrorCode {
  static constexpr int SUCCEED = 0;
  static constexpr int UNKNOWN = 1000;
  static constexpr int TOKEN_MISSING = 1001;
  static constexpr int GAME_TOKEN_FAILED = 2001;
  static constexpr int TOKEN_EXPIRED = 2002;
  static constexpr int GAME_MISSING = 3001;
  static constexpr int MATCH_FAILED = 3002;
  static constexpr int LACK_OF_ENTRANCE_FEE = 3003;
  static constexpr int DUPLICATE_SUBMIT = 3004;
  static constexpr int NEW_USER_EXCLUSIVE_FAILED = 4004;
};

struct CurrencyType {
  static constexpr int Coin = 0;
  static constexpr int Diamond = 1;
};

// The values are sparse, running from 100 to 243 with gaps, so they serve as keys and not as array
// indexes.
struct PropType {
  static constexpr int Treasure = 100;
  static constexpr int Gold = 101;
  static constexpr int BingoNow = 110;
  static constexpr int Airplane = 121;
  static constexpr int Rocket = 122;
  static constexpr int Bomb = 124;
  static constexpr int Prompt = 201;
  static constexpr int SpeedUp = 230;
  static constexpr int DaubOnce = 241;
  static constexpr int DaubTwice = 242;
  static constexpr int DaubThreeTimes = 243;
};

/// The stored login token of this server.
struct AccessToken {
  // Login saves the whole record as JSON text in NetLayerPrefs, and PrepareBuilder reads this
  // member back for the request header.
  std::string accessToken;
  std::int64_t expiresAt = 0;
  BRIMFUL_JSON_FIELDS(AccessToken, accessToken, expiresAt)
};

// The amount is a double here but an int in UserProps, so 2.5 fits a currency and not a prop.
struct UserVcoin {
  int type = 0;
  double amount = 0;
  BRIMFUL_JSON_FIELDS(UserVcoin, type, amount)
};

struct UserProps {
  int type = 0;
  int amount = 0;
  BRIMFUL_JSON_FIELDS(UserProps, type, amount)
};

struct UserDecoration {
  int type = 0;
  int amount = 0;
  bool state = false;
  BRIMFUL_JSON_FIELDS(UserDecoration, type, amount, state)
};

// UpdateUserInfo sends only nickName, gender, avatar and email from this record; changes to other
// members stay local.
struct GameUserInfo {
  std::int64_t showId = 0;
  std::string nickName;
  int gender = 0;
  std::string avatar;
  std::string email;
  std::int64_t createTime = 0;
  std::string country;
  std::string accountId;
  int level = 0;
  std::vector<UserVcoin> vcoins;
  std::vector<UserProps> props;
  std::vector<UserDecoration> decorations;
  std::string openId;
  // Passed through UtcToLocal to set the TimeMgr clock on the first good profile reply.
  std::int64_t timestamp = 0;
  bool initialized = false;
  BRIMFUL_JSON_FIELDS(GameUserInfo, showId, nickName, gender, avatar, email, createTime, country, accountId, level,
                      vcoins, props, decorations, openId, timestamp, initialized)
};

// GetUserInfo copies six profile members; the token and the initialized flag must be read from
// this record itself.
struct LoginInfo {
  std::int64_t showId = 0;
  std::string nickName;
  int gender = 0;
  std::string avatar;
  std::string email;
  std::int64_t createTime = 0;
  AccessToken accessToken;
  bool initialized = false;
  BRIMFUL_JSON_FIELDS(LoginInfo, showId, nickName, gender, avatar, email, createTime, accessToken, initialized)

  /// A user record with the profile fields of the login; the rest at their defaults.
  GameUserInfo GetUserInfo() const;
};

struct GameExtr {
  int availableTreasureBox = 0;
  bool doubleTreasureBox = false;
  int treasureBoxId = 0;
  BRIMFUL_JSON_FIELDS(GameExtr, availableTreasureBox, doubleTreasureBox, treasureBoxId)
};

struct Game {
  int id = 0;
  int sequence = 0;
  int costType = 0;
  double cost = 0;
  std::string title;
  std::string description;
  std::int64_t startTime = 0;
  std::int64_t endTime = 0;
  int cardNum = 0;
  int shadowCardNum = 0;
  int cardLevel = 0;
  int userUnlockLevel = 0;
  GameExtr extra;
  BRIMFUL_JSON_FIELDS(Game, id, sequence, costType, cost, title, description, startTime, endTime, cardNum,
                      shadowCardNum, cardLevel, userUnlockLevel, extra)
};

// Indexes run card, row, number: bingoCards[1][2][3] is the fourth number in the third row of the
// second card.
struct GameContent {
  std::vector<int> sequence;
  /// Per card, its rows of numbers.
  std::vector<std::vector<std::vector<int>>> bingoCards;
  BRIMFUL_JSON_FIELDS(GameContent, sequence, bingoCards)
};

// GetGameContent fills this by position. The last three members share one type, so reordering them
// would still compile and silently swap the times and ids.
struct ContentRespoenseBody {
  GameContent gameContent;
  std::int64_t startTime = 0;
  std::int64_t roomId = 0;
  std::int64_t playId = 0;
};

struct GameBingoUserInfo {
  std::int64_t showId = 0;
  std::string nickName;
  int gender = 0;
  std::string avatar;
  std::string country;
  BRIMFUL_JSON_FIELDS(GameBingoUserInfo, showId, nickName, gender, avatar, country)
};

struct BingoGameContentRespoenseBody {
  int bingoLeftNumber = 0;
  // Empty when the event has no readable player; the left number alone is enough for a result.
  std::optional<GameBingoUserInfo> bingoPlayer;
};

struct ShopGoodDetailData {
  std::vector<UserVcoin> vcoins;
  std::vector<UserProps> props;
  BRIMFUL_JSON_FIELDS(ShopGoodDetailData, vcoins, props)
};

struct ShopGoodData {
  std::int64_t id = 0;
  int costType = 0;
  double originalPrice = 0;
  int type = 0;
  int sequence = 0;
  std::string title;
  std::string discount;
  int gear = 0;
  ShopGoodDetailData goodsDetail;
  BRIMFUL_JSON_FIELDS(ShopGoodData, id, costType, originalPrice, type, sequence, title, discount, gear, goodsDetail)
};

struct Award {
  std::string type;
  // Starts at -1, unlike props and amount, so an award with no value set here does not read as 0.
  int vcoin = -1;
  int props = 0;
  int amount = 0;
  BRIMFUL_JSON_FIELDS(Award, type, vcoin, props, amount)
};

// RequestGameResult reads gameBingoRecords as plain ints and does not go through this record.
struct BingoRecord {
  int bingoRank = 0;
  BRIMFUL_JSON_FIELDS(BingoRecord, bingoRank)
};

struct Goods {
  int id = 0;
  BRIMFUL_JSON_FIELDS(Goods, id)
};

/// One localised text.
struct Description {
  std::string language;
  std::string text;
  BRIMFUL_JSON_FIELDS(Description, language, text)
};

/// A box award: the server sends it without members of its own.
struct BoxAward {
  static auto JsonFields() { return std::tuple<>{}; }
};

/// A game's result: the bingo records, treasure awards and rank awards.
struct GameResultAwards {
  std::vector<int> gameBingoRecords;
  // Both award lists have the same type and are filled by position, so their order must match the
  // initializer in RequestGameResult.
  std::vector<Award> treasureAwards;
  std::vector<Award> rankAwards;
};

/// A level treasure box: its coins and props.
struct LevelTreasure {
  std::vector<UserVcoin> vcoinList;
  // May be empty after OpenLevelTreasureBox, which accepts a reply without props.
  std::vector<UserProps> propsList;
};

}  // namespace NetLayer::Reefhall
