/*
 * Carries the data exchanged with the lottery and asset server as plain value types. A reply
 * arrives as a LotteryResponse, whose code is compared with LotteryErrorCode and whose data is
 * read into one of the records, while the forms go the other way as request bodies. Most records
 * list their members in BRIMFUL_JSON_FIELDS, so a member added to such a struct has to be added to
 * its list as well. Members start at zero or empty, so a default cannot be told from the same
 * value sent by the server.
 */
#pragma once
// The records, result codes and asset kinds of the lottery and user-asset server.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/json.h"
#include "engine/base/json_record.h"
#include "net/core/base_web_api.h"

namespace NetLayer::Logic {

/// Every lottery reply, decoded.
struct LotteryResponse : WebApiResult {
  /// The reply's "code"; 0 when absent or when the transport failed.
  int code = 0;
  /// The reply's "data"; only for a reply without an HTTP error.
  std::optional<engine::Json> data;
  // Zero until a reply fills it, so treat 0 as no time known.
  std::int64_t timestamp = 0;

  /// Transport TRUE with status 200.
  bool bHttpOk() const;
  /// bHttpOk and code 10000.
  bool bOk() const;
};

// Plain int constants, so they compare with LotteryResponse::code without a cast. Zero is not
// among them, as it marks a reply without a code.
struct LotteryErrorCode {
  static constexpr int SUCCEED = 10000;
  // Differs from SUCCEED, so bOk is false for a reply with this code even over HTTP 200. Code that
  // cares about it must compare the code itself.
  static constexpr int WIN_REWARD = 10003;
  static constexpr int NO_REWARD = 10004;
  static constexpr int NO_USER = 10006;
  static constexpr int USER_EXISTS = 10009;
  static constexpr int ALREADY_REDEEMED = 10010;
  static constexpr int UNDERSTOCK = 10013;
  static constexpr int LOTTERY_TIMES_OVER_THE_LIMIT = 10014;
  static constexpr int CONSUMPTION_FAILED = 10016;
  static constexpr int CONSUMPTION_REPEAT = 10017;
  static constexpr int ASSET_NOT_ENOUGH = 10019;
  static constexpr int REDEEM_TIMES_OVER_THE_LIMIT = 10020;
  static constexpr int SDK_LOGIN_FAILED = 10021;
  static constexpr int SDK_SIGNATURE_FAILED = 10022;
  static constexpr int USER_ASSET_MODIFY_FAILED = 10023;
  static constexpr int CUSTOM_ADD_OVER_LIMIT = 10024;
  static constexpr int ENCRYPT_SECRET_KEY_INVALID = 20000;
};

// Being ints and not an enum, these fit int members directly, but the compiler will not reject a
// number outside the list.
struct LotteryAssetType {
  static constexpr int CASH = 1001;
  static constexpr int POINT = 1002;
  static constexpr int STAR = 1003;
  static constexpr int RAFFLE = 1004;
  static constexpr int CASHPLEDGE = 1005;
};

// Amounts in asset are text and must be parsed before any arithmetic. Look a kind up with find:
// operator[] on a missing key would insert an empty string.
struct UserInfoResponse {
  std::string nick_name;
  std::string email;
  int gender = 0;
  std::string country;
  std::string avatar;
  std::string currency;
  std::map<std::string, std::string> asset;
  BRIMFUL_JSON_FIELDS(UserInfoResponse, nick_name, email, gender, country, avatar, currency, asset)
};

// Shared by ActivityDetail and ActivityResult, so a change here affects both. The values of extra
// are raw JSON of whatever type was sent; check the type before reading one.
struct Award {
  int id = 0;
  std::string name;
  int type = 0;
  std::string image;
  std::string content;
  std::map<std::string, engine::Json> extra;
  BRIMFUL_JSON_FIELDS(Award, id, name, type, image, content, extra)
};

// Holds limits (the max_ members) beside the matching counts. A limit of 0 may simply mean that
// none was sent, so do not take it as used up without checking.
struct ActivityDetail {
  int id = 0;
  std::string name;
  std::string cover;
  int group = 0;
  int sequence = 0;
  int max_lottery_count_per_day = 0;
  int max_lottery_count = 0;
  std::vector<Award> awards;
  std::map<std::string, engine::Json> extra;
  int lottery_count_per_day = 0;
  int lottery_count = 0;
  BRIMFUL_JSON_FIELDS(ActivityDetail, id, name, cover, group, sequence, max_lottery_count_per_day, max_lottery_count,
                      awards, extra, lottery_count_per_day, lottery_count)

  /// "id {0} name {1} sequence {2} ..." with the counters.
  std::string ToString() const;
};

// play_id is 64-bit here, in ClaimForm and in CustomAddActivityResult; passing it through an int
// would cut off large ids. Awards may be empty.
struct ActivityResult {
  std::int64_t play_id = 0;
  std::vector<Award> awards;
  BRIMFUL_JSON_FIELDS(ActivityResult, play_id, awards)
};

// The value travels as text, which keeps decimals exact: 0.1 has no exact binary form as a double.
struct UpdateUserAssetValueForm {
  int asset_type = 0;
  std::string value;
  BRIMFUL_JSON_FIELDS(UpdateUserAssetValueForm, asset_type, value)
};

// Has the same map type as UserInfoResponse::asset, so it can be assigned there without
// conversion.
struct UpdateUserAssetValueResult {
  std::map<std::string, std::string> asset;
  BRIMFUL_JSON_FIELDS(UpdateUserAssetValueResult, asset)
};

struct Resource {
  int id = 0;
  std::string url;
  std::string key;
  BRIMFUL_JSON_FIELDS(Resource, id, url, key)
};

// The id is an int here, 64-bit in RedeemForm and text in ConsumeOrderForm. Widening to the first
// loses nothing, while the second needs an explicit conversion. Price is text and must be parsed
// before it is compared with an amount.
struct GoodsDetail {
  int id = 0;
  int type = 0;
  std::string name;
  std::string image;
  std::string price;
  int redeem_way = 0;
  int stock = 0;
  std::string description;
  int group = 0;
  int sequence = 0;
  bool new_exclusive = false;
  std::string reward_content;
  std::map<std::string, engine::Json> extra;
  std::int64_t redeem_limit_period = 0;
  int redeem_limit_period_times = 0;
  int redeem_limit_life_times = 0;
  BRIMFUL_JSON_FIELDS(GoodsDetail, id, type, name, image, price, redeem_way, stock, description, group, sequence,
                      new_exclusive, reward_content, extra, redeem_limit_period, redeem_limit_period_times,
                      redeem_limit_life_times)
};

// Here extra is a single string, unlike the map in GoodsDetail, so structured data has to be
// turned into text first.
struct RedeemForm {
  std::int64_t goods_id = 0;
  std::string remark;
  int cost_type = 0;
  std::string nick_name;
  std::string email;
  int gender = 0;
  std::string country;
  std::string extra;
  std::string pay_account;
  int pay_account_type = 0;
  std::vector<std::string> redeem_image;
  BRIMFUL_JSON_FIELDS(RedeemForm, goods_id, remark, cost_type, nick_name, email, gender, country, extra, pay_account,
                      pay_account_type, redeem_image)
};

// A queue_number of 0 is also the default, so it does not prove that the server gave a place in a
// queue.
struct UserRedeemResponse {
  std::string currency;
  std::map<std::string, std::string> asset;
  int queue_number = 0;
  BRIMFUL_JSON_FIELDS(UserRedeemResponse, currency, asset, queue_number)
};

// Holds access credentials, so keep it out of logs and do not give it a printing helper like the
// one in ActivityDetail. Check expiration before reusing a kept copy.
struct OSSAuthInfo {
  std::string security_token;
  std::string access_key_secret;
  std::string access_key_id;
  std::int64_t expiration = 0;
  std::string cdn;
  std::string endpoint;
  std::string bucket;
  BRIMFUL_JSON_FIELDS(OSSAuthInfo, security_token, access_key_secret, access_key_id, expiration, cdn, endpoint, bucket)
};

// Order entries by rank and not by value: as text, "9" sorts after "10".
struct UserRank {
  std::string nickname;
  std::string country;
  std::string avatar;
  std::string value;
  int login_day = 0;
  int rank = 0;
  BRIMFUL_JSON_FIELDS(UserRank, nickname, country, avatar, value, login_day, rank)
};

// my_rank is held by value and so always exists; without one in the reply it is an entry with rank
// 0 and empty texts. The member rank is a list here but a number inside UserRank.
struct UserRankData {
  std::int64_t last_pos = 0;
  UserRank my_rank;
  std::vector<UserRank> rank;
  BRIMFUL_JSON_FIELDS(UserRankData, last_pos, my_rank, rank)
};

struct GameRecord {
  int type = 0;
  std::string value;
  BRIMFUL_JSON_FIELDS(GameRecord, type, value)
};

// Wraps the list in an object so that several records go in one request.
struct UploadGameRecord {
  std::vector<GameRecord> items;
  BRIMFUL_JSON_FIELDS(UploadGameRecord, items)
};

/// One advert-revenue figure: of a rewarded video or of an interstitial.
struct VortellRecordData {
  // Declaring this constructor removes the default one, so every figure must state its kind, and
  // calls such as resize(n) on a vector of these do not compile. In the initialisers the outer
  // name is the member and the inner one the parameter.
  VortellRecordData(bool isVideo, double value) : isVideo(isVideo), value(value) {}
  bool isVideo = false;
  double value = 0;
};

/// Advert-revenue figures; each item goes as {"video_advertisement_value"} or {"interstitial_value"}.
struct UploadVortellRecord {
  // Needs its own ToJson because the key depends on the item's flag, which a fixed field list
  // cannot express. An item (true, 0.5) goes as {"video_advertisement_value": 0.5}, and (false,
  // 0.2) as {"interstitial_value": 0.2}.
  std::vector<VortellRecordData> items;
  engine::Json ToJson() const;
};

// Forms and answers the server knows beside the ones the calls use.

struct UserAssetResponse {
  std::string currency;
  std::map<std::string, std::string> asset;
  BRIMFUL_JSON_FIELDS(UserAssetResponse, currency, asset)
};

// The ids are text, so a numeric id such as 12 has to be passed as "12".
struct ActivityForm {
  std::vector<std::string> lottery_ids;
  BRIMFUL_JSON_FIELDS(ActivityForm, lottery_ids)
};

struct ClaimForm {
  std::int64_t play_id = 0;
  BRIMFUL_JSON_FIELDS(ClaimForm, play_id)
};

struct FeedbackForm {
  std::string email;
  std::string feedback_content;
  std::vector<std::string> feedback_image;
  BRIMFUL_JSON_FIELDS(FeedbackForm, email, feedback_content, feedback_image)
};

// content_length is an int, which limits it to 2,147,483,647.
struct FeedbackResult {
  std::string url;
  std::string content_type;
  std::string content_md5;
  int content_length = 0;
  BRIMFUL_JSON_FIELDS(FeedbackResult, url, content_type, content_md5, content_length)
};

// Both price and goods_id are text, while price_type and goods_type are numbers.
struct ConsumeOrderForm {
  std::string order_id;
  std::string price;
  int price_type = 0;
  std::string goods_id;
  int goods_type = 0;
  std::string goods_name;
  std::string description;
  std::string extra;
  BRIMFUL_JSON_FIELDS(ConsumeOrderForm, order_id, price, price_type, goods_id, goods_type, goods_name, description,
                      extra)
};

struct ConsumeOrderResponse {
  std::string order_id;
  std::map<std::string, std::string> asset;
  BRIMFUL_JSON_FIELDS(ConsumeOrderResponse, order_id, asset)
};

// The rate and scale are doubles, so converted amounts can carry rounding errors and should be
// rounded before they are shown or compared.
struct Currency {
  std::string country;
  std::string currency;
  double dollar_currency_rate = 0;
  double scale = 0;
  BRIMFUL_JSON_FIELDS(Currency, country, currency, dollar_currency_rate, scale)
};

// The count is a double and may be fractional; so is added_count in CustomAddActivityResult.
// Compare the two with a tolerance and not with ==.
struct CustomAddRequest {
  int activity_id = 0;
  double add_count = 0;
  BRIMFUL_JSON_FIELDS(CustomAddRequest, activity_id, add_count)
};

struct CustomAddActivityResult {
  std::int64_t play_id = 0;
  double added_count = 0;
  BRIMFUL_JSON_FIELDS(CustomAddActivityResult, play_id, added_count)
};

struct GoodsRecovery {
  std::int64_t recovery_time = 0;
  BRIMFUL_JSON_FIELDS(GoodsRecovery, recovery_time)
};

// Despite its name, uuid is a 64-bit number and not the usual text form. Cost is a double here,
// where prices in the other records are text.
struct UserRedeemRecord {
  std::int64_t uuid = 0;
  int cost_type = 0;
  double cost = 0;
  int pay_account_type = 0;
  std::int64_t create_time = 0;
  BRIMFUL_JSON_FIELDS(UserRedeemRecord, uuid, cost_type, cost, pay_account_type, create_time)
};

struct ThirdpartyLoginForm {
  std::string auth_code;
  int thirdparty_login_type = 0;
  BRIMFUL_JSON_FIELDS(ThirdpartyLoginForm, auth_code, thirdparty_login_type)
};

struct ThirdpartyUserInfo {
  std::string user_id;
  BRIMFUL_JSON_FIELDS(ThirdpartyUserInfo, user_id)
};

struct ThirdpartySignForm {
  int thirdparty_sign_type = 0;
  BRIMFUL_JSON_FIELDS(ThirdpartySignForm, thirdparty_sign_type)
};

// Sign and content arrive as a pair; pass content on unchanged, since a signature fits only the
// exact text it was made for.
struct ThirdpartySign {
  std::string sign;
  std::string content;
  BRIMFUL_JSON_FIELDS(ThirdpartySign, sign, content)
};

/// A user read or registered: the code, the user, the reply's timestamp and whether this exchange
/// registered the user.
struct UserAnswer {
  // Read this before user, which is empty when no user was obtained. The struct has no JSON field
  // list, as it gathers the outcome of an exchange for the caller and is not itself sent.
  int code = 0;
  std::optional<UserInfoResponse> user;
  std::int64_t timestamp = 0;
  bool isNew = false;
};

}  // namespace NetLayer::Logic
