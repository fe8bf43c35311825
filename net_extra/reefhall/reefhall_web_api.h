#pragma once
// The client of the Reefhall game server: login, profile, games, matching, content, bingo results,
// treasure boxes, decorations and shop. Bodies travel as Base64 text of their DES ciphertext under
// the Base64 key form and are signed, as sent, into "X-Signature"; replies pass the game servers'
// envelope, which hands 2001 and 2002 to the owner's re-login handler.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/promise.h"
#include "net/core/config_web_api.h"
#include "net_extra/reefhall/reefhall_records.h"

namespace NetLayer::Reefhall {

class GameWebApi : public ConfigWebApi {
 public:
  static constexpr float kTimeOut = 120;

  explicit GameWebApi(std::shared_ptr<Network::Config::ServerPrefixCfg> row) : ConfigWebApi(std::move(row)) {}

  /// The owner's re-login handler, given the code; none by default.
  std::function<void(int)> onReLogin;
  void OnReLogin(int errcode);

  /// Stores the token of a good reply. On 2002 the re-login handler runs once more instead of the
  /// error callback. Failures resolve none.
  engine::Promise<std::optional<LoginInfo>> Login(const std::string& accountToken, std::function<void(int)> errorCallback);
  /// The first good reply of this client sets the clock. A failure other than 2001 and 2002 calls
  /// the error callback with false.
  engine::Promise<std::optional<GameUserInfo>> GetUserInfo(std::function<void(bool)> errorCallback, bool needWait);
  void SendFirebaseToken(const std::string& token);
  engine::Promise<std::optional<GameUserInfo>> UpdateUserInfo(const GameUserInfo& userInfo);
  engine::Promise<std::optional<std::vector<Game>>> GetGameInfoList();
  engine::Promise<std::optional<std::vector<Award>>> RequestOpenBox(std::int64_t playId, int type);
  engine::Promise<bool> UpdateDecoration(int type, int amount, bool state, std::int64_t playId);
  /// The match id, 64 bits.
  engine::Promise<std::optional<std::int64_t>> MatchBingoGame(int gameId);
  void SendCancelMatching(std::int64_t playId);
  engine::Promise<std::optional<ContentRespoenseBody>> GetGameContent(std::int64_t playId);
  engine::Promise<std::optional<BingoGameContentRespoenseBody>> RequestBingoGameInfo(std::int64_t roomId);
  engine::Promise<std::optional<std::vector<ShopGoodData>>> RequestShopList();
  engine::Promise<std::optional<GameResultAwards>> RequestGameResult(std::int64_t playId, const std::string& opt);
  void SubmitBingo(std::int64_t roomId);
  engine::Promise<std::optional<LevelTreasure>> GetLevelTreasureBox(bool indicator);
  /// A good reply without "propsList" answers an empty props list.
  engine::Promise<std::optional<LevelTreasure>> OpenLevelTreasureBox();

  /// The Base64 key form of the row's desKey, worked out once and kept.
  engine::Bytes DesKey() override;
  std::string SignHeader() override { return "X-Signature"; }
  float TimeOut() override { return kTimeOut; }
  /// A POST body as the UTF-8 bytes of the standard Base64 of its DES ciphertext.
  void AssembleKilnWebRequest(const WebRequest::Ptr& webRequest, bool retry) override;
  /// The timestamp query, then the signature over the body as sent.
  void OnRequestSend(const WebRequest::Ptr& request, std::int64_t timestamp) override;
  /// The stored token as "X-Auth-Token", the base query, and the body as JSON text.
  void PrepareBuilder(RequestBuilder& builder) override;
  void HandleResp(const RequestBuilder& builder, const WebResponse& response, WebApiResult& result) override;

 private:
  engine::Promise<GameResponse> Request(std::string path, std::string method, engine::Json body = nullptr,
                                        bool sync = false);

  // Shared with the replies, which may outlive the client.
  std::shared_ptr<bool> bSyncNetworkTime = std::make_shared<bool>(false);
  // The handler as the envelope calls it: the client's own while it lives.
  std::shared_ptr<std::function<void(int)>*> reLoginHook_ = std::make_shared<std::function<void(int)>*>(&onReLogin);
};

}  // namespace NetLayer::Reefhall
