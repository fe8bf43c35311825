/*
 * Turns each operation on the lottery server into a request and its reply into a small typed
 * answer. Call makes the builder, the operation adds its query, conditions or body, and Request
 * sends it. PrepareBuilder turns the body into text on the way out, and HandleResp fills a
 * LotteryResponse on the way back. The operation's continuation then reduces that envelope to a
 * code with data, a flag or a single record, mostly through DataWhen and DataIfOk. Reading and
 * registering the user are tied together in UserCall, where one request can turn into the other.
 */
#include "net_extra/logic/lottery_web_api.h"

#include "engine/base/format.h"
#include "engine/base/log.h"
#include "net/core/app_face.h"
#include "net/core/device_facts.h"
#include "net/core/json_helper.h"
#include "net_extra/common/reply_reading.h"

namespace NetLayer::Logic {
namespace {

constexpr std::string_view kErrorTag = "Lottery_";

template <typename T>
using CodeAnd = LotteryWebApi::CodeAnd<T>;

// The reply's data as a T when `success`, else none; the code either way.
template <typename T>
CodeAnd<T> DataWhen(const LotteryResponse& reply, bool success) {
  // An absent "data" and a JSON null both count as no value, and the optional is tested before it
  // is dereferenced. The code is still handed back, so the caller can tell why there is no data.
  if (!success || !reply.data || reply.data->is_null()) return {reply.code, std::nullopt};
  return {reply.code, Extra::MapJson<T>(*reply.data)};
}

// The strict form of DataWhen: data comes back only for a delivered reply with HTTP status 200 and
// the code SUCCEED.
template <typename T>
CodeAnd<T> DataIfOk(const LotteryResponse& reply) {
  return DataWhen<T>(reply, reply.bOk());
}

// Sends the ids as decimal text, so {3, 7} becomes ["3", "7"]. Starting from an explicit array
// makes an empty list travel as [] and not as null.
engine::Json IdTexts(const std::vector<int>& ids) {
  engine::Json texts = engine::Json::array();
  for (int id : ids) texts.push_back(std::to_string(id));
  return texts;
}

}  // namespace

// The request pointer has to be tested before its status is read. Only 200 passes; another 2xx
// status counts as not ok.
bool LotteryResponse::bHttpOk() const {
  const engine::WebRequest* http = Extra::HttpOf(srcResponse);
  return srcResponse.action == RespAction::TRUE && http && http->ResponseCode() == 200;
}

// Both halves are needed, because HandleResp also takes a code from the body of an HTTP error. A
// SUCCEED that arrives with status 500 is therefore still not ok.
bool LotteryResponse::bOk() const { return bHttpOk() && code == LotteryErrorCode::SUCCEED; }

std::string ActivityDetail::ToString() const {
  return engine::Format(
      "id {0} name {1} sequence {2} max_lottery_count_per_day {3} max_lottery_count {4} lottery_count_per_day {5} "
      "lottery_count {6}",
      id, name, sequence, max_lottery_count_per_day, max_lottery_count, lottery_count_per_day, lottery_count);
}

// Each item becomes an object with a single member whose key tells its kind. A video item of value
// 5 followed by another item of value 2 gives {"items": [{"video_advertisement_value": 5},
// {"interstitial_value": 2}]}; no items give an empty array.
engine::Json UploadVortellRecord::ToJson() const {
  engine::Json list = engine::Json::array();
  for (const VortellRecordData& item : items) {
    list.push_back({{item.isVideo ? "video_advertisement_value" : "interstitial_value", item.value}});
  }
  return {{"items", std::move(list)}};
}

std::string LotteryWebApi::DeviceInfo() {
  // One record for the whole run, whichever lottery client reads it first.
  static const std::string deviceInfo = [] {
    // The facts are read on the first call and then frozen in the text. A language, network type
    // or user id that changes later does not show up until the process restarts.
    PlatformDeviceFacts facts;
    return engine::ToCompactJson(engine::Json{{"app_version_number", facts.GetVersionCode()},
                                              {"channel", "200"},
                                              {"country", facts.GetCountryCode()},
                                              {"did", AppFace::Instance().GetUserId()},
                                              {"user_type", 1},
                                              {"lang", facts.GetSystemLanguage()},
                                              {"net_type", facts.GetNetworkType()},
                                              {"phone_model", facts.GetPhoneModel()},
                                              {"system_version_name", facts.GetSystemVersionName()},
                                              {"time_zone", facts.GetTimeZoneDisplay()},
                                              {"campaign", ""},
                                              {"dtype", 1}});
  }();
  return deviceInfo;
}

void LotteryWebApi::PrepareBuilder(RequestBuilder& builder) {
  ConfigWebApi::PrepareBuilder(builder);
  // Runs after the base has prepared the builder. Just an object body is replaced by its compact
  // text; anything else is left as it stands.
  if (builder.Body().is_object()) builder.SetBody(engine::ToCompactJson(builder.Body()));
}

// Fills the envelope step by step and returns at the first thing it can't read. An early return
// leaves the members not yet written at their initial values, so the continuations see a reply
// that is not ok instead of an exception.
void LotteryWebApi::HandleResp(const RequestBuilder& builder, const WebResponse& response, WebApiResult& result) {
  auto* envelope = dynamic_cast<LotteryResponse*>(&result);
  const engine::WebRequest* http = Extra::HttpOf(response);
  if (!envelope || response.action != RespAction::TRUE || !http) return;
  std::optional<engine::Json> object;
  // The two kinds of reply differ in form: the body of an HTTP error is parsed as plain JSON,
  // while other bodies must first be decrypted with the DES key. A failed decryption leaves
  // `object` empty and ends the reading below.
  if (http->IsHttpError()) {
    object = Extra::ParseObject(http->Text());
  } else if (engine::Result<std::string> plain = HttpUtils::DecryptString(http->Data(), DesKey())) {
    object = Extra::ParseObject(*plain);
  }
  if (!object) return;
  // The code is what makes a reply usable. Without a readable one, neither the timestamp nor the
  // data is taken over.
  engine::Result<int> code = JsonHelper::optInt(*object, "code");
  if (!code) return;
  envelope->code = *code;
  envelope->timestamp = Extra::LongMember(*object, "timestamp").value_or(0);
  // An HTTP error keeps its code but gets no data. StartLotteryById without a show id,
  // UpdateUserAsset and GetResourceInfo rely on this, since they test the code alone and not the
  // HTTP status.
  if (!http->IsHttpError()) envelope->data = JsonHelper::getJson(*object, "data");
  // A win is an ordinary answer, so it is left out of the error upload just like SUCCEED. Other
  // codes are reported under the tag and the path, for example "Lottery_/api/v3/goods".
  if (*code != LotteryErrorCode::SUCCEED && *code != LotteryErrorCode::WIN_REWARD) {
    HttpUtils::UploadError(std::string(kErrorTag) + builder.Path(), std::int64_t{*code});
  }
}

// Sets just what the operations have in common. Query, conditions and body must be added by the
// caller before the builder is moved into Request.
RequestBuilder LotteryWebApi::Call(std::string path, std::string method, bool retry, bool indicator) {
  RequestBuilder builder = RequestBuilder::Create(std::move(path), std::move(method));
  builder.SetSync(true).SetInterrupt(retry).SetIndicator(indicator);
  return builder;
}

// Encrypts the decimal text of the id, so 42 goes in as "42". If that fails, the error is logged
// and the token is empty text; the callers put it into the query without a further test.
std::string LotteryWebApi::ShowIdToken(std::int64_t showId) {
  engine::Result<std::string> token = HttpUtils::UrlBase64EncodingWithDES(std::to_string(showId), DesKey());
  if (!token) {
    engine::Log::Error("lottery: show id token not made: " + token.ErrorText());
    return {};
  }
  return std::move(token).Value();
}

engine::Promise<UserAnswer> LotteryWebApi::UserSync() { return UserSync(true); }

engine::Promise<UserAnswer> LotteryWebApi::GetUserInfo() { return GetUserInfo(true); }

// USER_EXISTS is the answer that makes a registration continue as a read.
engine::Promise<UserAnswer> LotteryWebApi::UserSync(bool mayHandOver) {
  return UserCall("/api/v3/user/sync", "POST", true, LotteryErrorCode::USER_EXISTS, mayHandOver);
}

// The mirror image of UserSync: NO_USER makes a read continue as a registration.
engine::Promise<UserAnswer> LotteryWebApi::GetUserInfo(bool mayHandOver) {
  return UserCall("/api/v3/user", "GET", false, LotteryErrorCode::NO_USER, mayHandOver);
}

// Sends one of the two user requests and, if its reply carries `handOverCode`, continues with the
// other. The public calls pass mayHandOver as true and the hand-over passes false, so at most two
// requests go out. For example, a sync answered by USER_EXISTS turns into a read, and if that read
// is answered by NO_USER the chain ends with that code and no user.
engine::Promise<UserAnswer> LotteryWebApi::UserCall(const char* path, const char* method, bool sync, int handOverCode,
                                                    bool mayHandOver) {
  // The reply can arrive after this client is gone, so the continuation captures a weak handle
  // instead of `this`.
  std::weak_ptr<BaseWebApi*> alive = Alive();
  return Request(Call(path, method, true, false))
      .Then([alive, sync, handOverCode, mayHandOver](const LotteryResponse& reply) -> engine::Promise<UserAnswer> {
        if (reply.bOk()) {
          // The last member says which request succeeded: true for the sync, false for the read. A
          // UserSync that was handed over therefore resolves with false. The user may still be
          // absent if the reply had no data.
          return engine::Promise<UserAnswer>::Resolved(
              {reply.code, DataIfOk<UserInfoResponse>(reply).second, reply.timestamp, sync});
        }
        auto api = alive.lock();
        // The lock is tested along with the code. When the client no longer exists, the hand-over
        // is skipped and the answer is built below from the reply alone.
        if (reply.code == handOverCode && mayHandOver && api) {
          // Each call hands over to the other, once.
          auto* self = static_cast<LotteryWebApi*>(*api);
          return sync ? self->GetUserInfo(false) : self->UserSync(false);
        }
        // Failures keep the server's code, but the timestamp is set to 0 and the sync flag to
        // false, whichever request it was.
        return engine::Promise<UserAnswer>::Resolved({reply.code, std::nullopt, 0, false});
      });
}

engine::Promise<CodeAnd<std::vector<ActivityDetail>>> LotteryWebApi::GetLotteryActivity(bool bIndicator) {
  return Request(Call("/api/v3/lottery", "GET", true, bIndicator)).Then(DataIfOk<std::vector<ActivityDetail>>);
}

engine::Promise<CodeAnd<ActivityResult>> LotteryWebApi::StartLotteryById(const std::vector<int>& ids, bool indicator) {
  RequestBuilder builder = Call("/api/v3/lottery", "POST", true, indicator);
  // The ids travel as text here, unlike the numeric "play_id" in ClaimLotteryById.
  builder.SetConditions({{"lottery_ids", IdTexts(ids)}});
  return Request(std::move(builder)).Then([](const LotteryResponse& reply) {
    // A reply with SUCCEED gives its code and no data, because a draw that has not won has no
    // result to map.
    return DataWhen<ActivityResult>(reply, reply.code == LotteryErrorCode::WIN_REWARD);
  });
}

engine::Promise<CodeAnd<UserInfoResponse>> LotteryWebApi::ClaimLotteryById(std::int64_t playId, bool indicator) {
  RequestBuilder builder = Call("/api/v3/claim", "POST", true, indicator);
  builder.SetConditions({{"play_id", playId}});
  return Request(std::move(builder)).Then(DataIfOk<UserInfoResponse>);
}

engine::Promise<CodeAnd<UpdateUserAssetValueResult>> LotteryWebApi::UpdateUserAsset(int type, int value,
                                                                                    bool indicator) {
  RequestBuilder builder = Call("/api/v3/user/asset", "POST", true, indicator);
  // The form carries the value as text, which lets the int and the double overload share one
  // record and one path. The argument's type decides which overload runs.
  builder.SetBody(engine::ToJson(UpdateUserAssetValueForm{type, std::to_string(value)}));
  return Request(std::move(builder)).Then([](const LotteryResponse& reply) {
    // Tests the code alone, so it is wider than DataIfOk: a reply that is neither an HTTP error
    // nor a 200 can still give data.
    return DataWhen<UpdateUserAssetValueResult>(reply, reply.code == LotteryErrorCode::SUCCEED);
  });
}

engine::Promise<CodeAnd<UpdateUserAssetValueResult>> LotteryWebApi::UpdateUserAsset(int type, double value,
                                                                                    bool indicator) {
  RequestBuilder builder = Call("/api/v3/user/asset", "POST", true, indicator);
  // Goes through Format because std::to_string writes a fixed six decimals and would send 2.5 as
  // "2.500000".
  builder.SetBody(engine::ToJson(UpdateUserAssetValueForm{type, engine::Format("{0}", value)}));
  return Request(std::move(builder)).Then([](const LotteryResponse& reply) {
    return DataWhen<UpdateUserAssetValueResult>(reply, reply.code == LotteryErrorCode::SUCCEED);
  });
}

engine::Promise<CodeAnd<std::vector<Resource>>> LotteryWebApi::GetResourceInfo(const std::string& keyPrefix,
                                                                              bool indicator) {
  RequestBuilder builder = Call("/api/v3/resource", "POST", true, indicator);
  builder.SetBody({{"key_prefix", keyPrefix}});
  return Request(std::move(builder)).Then([](const LotteryResponse& reply) {
    return DataWhen<std::vector<Resource>>(reply, reply.code == LotteryErrorCode::SUCCEED);
  });
}

engine::Promise<CodeAnd<std::vector<GoodsDetail>>> LotteryWebApi::GetProductList(bool bIndicator) {
  return Request(Call("/api/v3/goods", "GET", true, bIndicator)).Then(DataIfOk<std::vector<GoodsDetail>>);
}

engine::Promise<CodeAnd<UserRedeemResponse>> LotteryWebApi::GetProductExchange(
    const std::optional<RedeemForm>& redeemForm, bool bIndicator) {
  RequestBuilder builder = Call("/api/v3/redeem", "POST", true, bIndicator);
  // Without a form the request still goes out, in contrast to UploadGameToRank, which sends
  // nothing when it has no record.
  if (redeemForm) builder.SetBody(engine::ToJson(*redeemForm));
  return Request(std::move(builder)).Then(DataIfOk<UserRedeemResponse>);
}

engine::Promise<CodeAnd<std::vector<ActivityDetail>>> LotteryWebApi::GetLotteryActicity(std::int64_t showId,
                                                                                        bool bIndicator) {
  RequestBuilder builder = Call("/api/v3/activity", "GET", false, bIndicator);
  // The token in the query names the user whose activities are wanted. The show-id calls below do
  // the same and also pass false for `retry`.
  builder.SetQuery("token", ShowIdToken(showId));
  return Request(std::move(builder)).Then(DataIfOk<std::vector<ActivityDetail>>);
}

engine::Promise<CodeAnd<ActivityResult>> LotteryWebApi::StartLotteryById(const std::vector<int>& ids,
                                                                         std::int64_t showId, bool indicator) {
  RequestBuilder builder = Call("/api/v3/activity", "POST", false, indicator);
  builder.SetQuery("token", ShowIdToken(showId)).SetConditions({{"lottery_ids", IdTexts(ids)}});
  // Data comes with SUCCEED here, whereas the overload without a show id gives it with WIN_REWARD.
  // Keep this in mind before merging the two.
  return Request(std::move(builder)).Then(DataIfOk<ActivityResult>);
}

engine::Promise<CodeAnd<UserInfoResponse>> LotteryWebApi::ClaimLotteryById(std::int64_t playId, std::int64_t showId,
                                                                           bool indicator) {
  RequestBuilder builder = Call("/api/v3/activity/claim", "POST", false, indicator);
  builder.SetQuery("token", ShowIdToken(showId)).SetConditions({{"play_id", playId}});
  return Request(std::move(builder)).Then(DataIfOk<UserInfoResponse>);
}

engine::Promise<CodeAnd<ActivityDetail>> LotteryWebApi::GetLotteryDetailById(int id, std::int64_t showId) {
  // There is no indicator parameter; the indicator is switched on for this call.
  RequestBuilder builder = Call("/api/v3/activity/detail", "GET", false, true);
  builder.SetQuery("token", ShowIdToken(showId)).SetConditions({{"activity_id", id}});
  return Request(std::move(builder)).Then(DataIfOk<ActivityDetail>);
}

// Reduces the reply to a flag by the strict test of bOk. The server's code is lost here, so an
// operation that needs it must use Request itself.
engine::Promise<bool> LotteryWebApi::Succeeds(RequestBuilder builder) {
  return Request(std::move(builder)).Then([](const LotteryResponse& reply) { return reply.bOk(); });
}

engine::Promise<bool> LotteryWebApi::ModifyNameAndAvatar(const engine::Json& body, bool indicator) {
  RequestBuilder builder = Call("/api/v3/user", "POST", true, indicator);
  builder.SetBody(body);
  return Succeeds(std::move(builder));
}

engine::Promise<bool> LotteryWebApi::UpdateUserNickName(const std::string& nickName) {
  // Naming engine::Json explicitly selects the overload that takes a body. Only the nickname is
  // sent, so the body says nothing about the avatar.
  return ModifyNameAndAvatar(engine::Json{{"nickname", nickName}}, true);
}

engine::Promise<bool> LotteryWebApi::UpdateUserAvatar(const std::string& avatar) {
  return ModifyNameAndAvatar(engine::Json{{"avatar", avatar}}, true);
}

engine::Promise<bool> LotteryWebApi::ModifyNameAndAvatar(const std::string& nickName, const std::string& avatar) {
  return ModifyNameAndAvatar(engine::Json{{"avatar", avatar}, {"nickname", nickName}}, true);
}

engine::Promise<int> LotteryWebApi::Feedback(int type, const std::string& content, bool indicator) {
  RequestBuilder builder = Call("/api/v3/feedback", "POST", true, indicator);
  // No pictures can be passed in, so "feedback_image" goes out as an empty array.
  builder.SetBody({{"type", type},
                   {"email", kFeedbackEmail},
                   {"feedback_content", content},
                   {"feedback_image", engine::Json::array()}});
  return Request(std::move(builder)).Then([](const LotteryResponse& reply) { return reply.code; });
}

engine::Promise<void> LotteryWebApi::UploadLoginDay(bool indicator) {
  return Request(Call("/api/v3/stat/login", "POST", true, indicator)).Then([](const LotteryResponse&) {});
}

engine::Promise<std::optional<OSSAuthInfo>> LotteryWebApi::GetOSSAuth(bool indicator) {
  return Request(Call("/api/v3/oss/sts", "GET", true, indicator)).Then([](const LotteryResponse& reply) {
    // Drops the code: the caller sees no credentials both for a refused request and for a success
    // without data.
    return DataIfOk<OSSAuthInfo>(reply).second;
  });
}

// Nothing is mapped or tested here. The caller has to check bOk() and that `data` is present
// before reading the JSON.
engine::Promise<LotteryResponse> LotteryWebApi::GetCurrency(bool indicator) {
  return Request(Call("/api/v3/currency", "POST", true, indicator));
}

engine::Promise<bool> LotteryWebApi::UploadGameToRank(const std::optional<UploadGameRecord>& record, bool indicator) {
  // Must come before the record is dereferenced below.
  if (!record) return engine::Promise<bool>::Resolved(false);
  RequestBuilder builder = Call("/api/v3/scarpline/stat", "POST", true, indicator);
  builder.SetBody(engine::ToJson(*record));
  return Succeeds(std::move(builder));
}

engine::Promise<std::optional<UserRankData>> LotteryWebApi::GetRank(int type, std::int64_t lastpos, bool down, int size,
                                                                    bool indicator) {
  RequestBuilder builder = Call("/api/v3/scarpline/rank", "GET", true, indicator);
  builder.SetQuery("size", size).SetQuery("type", type).SetQuery("down", down);
  // 0 stands for "no position", so the parameter is left out. With lastpos 0 the query has size,
  // type and down; with lastpos 40 it also has last_pos=40.
  if (lastpos != 0) builder.SetQuery("last_pos", lastpos);
  return Request(std::move(builder)).Then([](const LotteryResponse& reply) {
    return DataIfOk<UserRankData>(reply).second;
  });
}

engine::Promise<bool> LotteryWebApi::UploadVortellData(const std::optional<UploadVortellRecord>& uploadVortellRecord,
                                                       bool indicator) {
  if (!uploadVortellRecord) return engine::Promise<bool>::Resolved(false);
  RequestBuilder builder = Call("/api/v3/vortell/stat", "POST", true, indicator);
  // Uses the record's own ToJson, since the key of each item depends on its kind.
  builder.SetBody(uploadVortellRecord->ToJson());
  return Succeeds(std::move(builder));
}

engine::Promise<bool> LotteryWebApi::GenerateWalletRecords(int goods_id, bool bIndicator) {
  RequestBuilder builder = Call("/api/v3/vortell/wallet/bill", "POST", true, bIndicator);
  builder.SetBody({{"goods_id", goods_id}});
  return Succeeds(std::move(builder));
}

}  // namespace NetLayer::Logic
