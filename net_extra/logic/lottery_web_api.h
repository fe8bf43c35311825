#pragma once
// The client of the lottery and user-asset server: the device's user, assets, lottery activities
// and prizes (also for a user named by show id), goods and redemption, feedback, login days,
// statistics and ranks, and cloud upload credentials. Bodies and conditions travel as DES, signed
// into "Authorization"; replies carry "code", "timestamp" and "data".
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/promise.h"
#include "net/core/config_web_api.h"
#include "net_extra/logic/lottery_records.h"

namespace NetLayer::Logic {

class LotteryWebApi : public ConfigWebApi {
 public:
  static constexpr float kTimeOut = 120;
  /// The e-mail member of a feedback: the server asks for one, the game has none.
  static constexpr const char* kFeedbackEmail = "feedback@brimful.invalid";

  explicit LotteryWebApi(std::shared_ptr<Network::Config::ServerPrefixCfg> row) : ConfigWebApi(std::move(row)) {}

  template <typename T>
  using CodeAnd = std::pair<int, std::optional<T>>;

  /// Registers the device's user; a user that exists already is read instead (once).
  engine::Promise<UserAnswer> UserSync();
  /// Reads the device's user; a user the server does not know is registered instead (once).
  engine::Promise<UserAnswer> GetUserInfo();
  engine::Promise<CodeAnd<std::vector<ActivityDetail>>> GetLotteryActivity(bool bIndicator);
  /// Succeeds only when the server answers that the draw won.
  engine::Promise<CodeAnd<ActivityResult>> StartLotteryById(const std::vector<int>& ids, bool indicator);
  engine::Promise<CodeAnd<UserInfoResponse>> ClaimLotteryById(std::int64_t playId, bool indicator);
  engine::Promise<CodeAnd<UpdateUserAssetValueResult>> UpdateUserAsset(int type, int value, bool indicator);
  engine::Promise<CodeAnd<UpdateUserAssetValueResult>> UpdateUserAsset(int type, double value, bool indicator);
  engine::Promise<CodeAnd<std::vector<Resource>>> GetResourceInfo(const std::string& keyPrefix, bool indicator);
  engine::Promise<CodeAnd<std::vector<GoodsDetail>>> GetProductList(bool bIndicator);
  /// No form sends no body.
  engine::Promise<CodeAnd<UserRedeemResponse>> GetProductExchange(const std::optional<RedeemForm>& redeemForm,
                                                                  bool bIndicator);
  // The same for a user named by show id; these never ask to retry.
  engine::Promise<CodeAnd<std::vector<ActivityDetail>>> GetLotteryActicity(std::int64_t showId, bool bIndicator);
  engine::Promise<CodeAnd<ActivityResult>> StartLotteryById(const std::vector<int>& ids, std::int64_t showId,
                                                            bool indicator);
  engine::Promise<CodeAnd<UserInfoResponse>> ClaimLotteryById(std::int64_t playId, std::int64_t showId, bool indicator);
  engine::Promise<CodeAnd<ActivityDetail>> GetLotteryDetailById(int id, std::int64_t showId);

  engine::Promise<bool> ModifyNameAndAvatar(const engine::Json& body, bool indicator);
  engine::Promise<bool> UpdateUserNickName(const std::string& nickName);
  engine::Promise<bool> UpdateUserAvatar(const std::string& avatar);
  engine::Promise<bool> ModifyNameAndAvatar(const std::string& nickName, const std::string& avatar);
  /// Two literals would otherwise pick the body overload, the second one read as a flag.
  engine::Promise<bool> ModifyNameAndAvatar(const char* nickName, const char* avatar) {
    return ModifyNameAndAvatar(std::string(nickName), std::string(avatar));
  }
  /// The reply's code, whatever it is; 0 when the transport failed.
  engine::Promise<int> Feedback(int type, const std::string& content, bool indicator);
  /// Resolves on any reply.
  engine::Promise<void> UploadLoginDay(bool indicator);
  engine::Promise<std::optional<OSSAuthInfo>> GetOSSAuth(bool indicator);
  /// The envelope itself, on any reply.
  engine::Promise<LotteryResponse> GetCurrency(bool indicator);
  /// No record resolves false at once and sends nothing.
  engine::Promise<bool> UploadGameToRank(const std::optional<UploadGameRecord>& record, bool indicator);
  /// lastpos 0 asks for the first page.
  engine::Promise<std::optional<UserRankData>> GetRank(int type, std::int64_t lastpos, bool down, int size,
                                                       bool indicator);
  engine::Promise<bool> UploadVortellData(const std::optional<UploadVortellRecord>& uploadVortellRecord, bool indicator);
  engine::Promise<bool> GenerateWalletRecords(int goods_id, bool bIndicator);

  /// The query "token" naming a user: URL-safe Base64 of the DES of the show id's decimal text.
  std::string ShowIdToken(std::int64_t showId);

  std::string SignHeader() override { return "Authorization"; }
  float TimeOut() override { return kTimeOut; }
  /// This server's device record, built once per run.
  std::string DeviceInfo() override;
  /// The base query after the call's own, and the body as JSON text.
  void PrepareBuilder(RequestBuilder& builder) override;
  void HandleResp(const RequestBuilder& builder, const WebResponse& response, WebApiResult& result) override;

 private:
  /// A request of this server: one at a time, with the retry question when `retry`.
  static RequestBuilder Call(std::string path, std::string method, bool retry, bool indicator);
  engine::Promise<LotteryResponse> Request(RequestBuilder builder) { return Send<LotteryResponse>(std::move(builder)); }
  engine::Promise<UserAnswer> UserSync(bool mayHandOver);
  engine::Promise<UserAnswer> GetUserInfo(bool mayHandOver);
  /// The sync (sync true) or the read of the user; on `handOverCode` it asks the other one instead.
  engine::Promise<UserAnswer> UserCall(const char* path, const char* method, bool sync, int handOverCode,
                                       bool mayHandOver);
  engine::Promise<bool> Succeeds(RequestBuilder builder);
};

}  // namespace NetLayer::Logic
