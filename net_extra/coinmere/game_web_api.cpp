/*
 * Carries the user and account calls of the Coinmere client, along with the request and reply
 * steps its other calls share. Call builds a request, PrepareBuilder adds the stored token,
 * HandleResp decodes the reply into an envelope, and the call's continuation maps that envelope to
 * a record. Login writes the token that PrepareBuilder reads, so it has to succeed before other
 * calls can carry a fresh one.
 */
#include "net_extra/coinmere/game_web_api.h"

#include "engine/base/wall_clock.h"
#include "framework/core/time_mgr.h"
#include "net/core/net_layer_prefs.h"
#include "net_extra/common/stored_token.h"

namespace NetLayer::Coinmere {

using Extra::ReplyAs;

std::function<void()> GameWebApi::onReLogin;

void GameWebApi::OnReLogin() {
  // Calling an empty std::function throws, so without a handler this does nothing.
  if (onReLogin) onReLogin();
}

GameUserInfo LoginInfo::GetUserInfo() const {
  // Fields the login does not carry keep their defaults: loginType 0 here does not mean that the
  // user signed in as Vistor, and the empty assets say nothing about the balance.
  GameUserInfo user;
  user.showId = showId;
  user.nickName = nickName;
  user.gender = gender;
  user.avatar = avatar;
  user.email = email;
  user.createTime = createTime;
  return user;
}

RequestBuilder GameWebApi::Call(std::string path, std::string method, bool sync, bool indicator) {
  RequestBuilder builder = RequestBuilder::Create(std::move(path), std::move(method));
  builder.SetSync(sync).SetIndicator(indicator);
  return builder;
}

void GameWebApi::PrepareBuilder(RequestBuilder& builder) {
  // Read anew for each request, so a token stored by Login serves the next call of an existing
  // client. Without a token the header is left out altogether.
  const std::string token = Extra::StoredGameToken(&GameToken::token);
  if (!token.empty()) builder.SetRequestHeader("X-Auth-Token", token);
  ConfigWebApi::PrepareBuilder(builder);
  // Done after the base step, which therefore still sees the body as an object.
  if (builder.Body().is_object()) builder.SetBody(engine::ToCompactJson(builder.Body()));
}

void GameWebApi::HandleResp(const RequestBuilder& builder, const WebResponse& response, WebApiResult& result) {
  auto* envelope = dynamic_cast<GameResponse*>(&result);
  if (!envelope) return;
  Extra::ReadGameEnvelope(response, DesKey(), builder.Path(), [](int) { OnReLogin(); }, *envelope);
  // Failed envelopes are kept too, so LastResponse() can supply the code of a call that only
  // resolves none.
  m_response = *envelope;
}

engine::Promise<std::optional<LoginInfo>> GameWebApi::Login(const std::string& accountToken, int loginType,
                                                            const std::string& phone, const std::string& openId,
                                                            ErrorCallback errorCallback, bool bIndicator) {
  RequestBuilder builder = Call("/api/v1/user/login", "POST", true, bIndicator);
  builder.SetBody({{"accountToken", accountToken}, {"loginType", loginType}, {"phone", phone}, {"openId", openId}});
  return Request(std::move(builder)).Then([errorCallback](const GameResponse& reply) -> std::optional<LoginInfo> {
    std::optional<LoginInfo> login = ReplyAs<LoginInfo>(reply);
    if (login) {
      // Stored before the promise resolves, so a call made from the caller's continuation already
      // carries the new token.
      Store::NetLayerPrefs::Instance().SetCurrentGameToken(GameToken{login->token, login->tokenExpireAt});
      return login;
    }
    // HandleResp has already asked for a new login on this code, so the handler must bear being
    // run twice for one reply. 2001 is not singled out here and also reaches the error callback.
    if (reply.error_code == GameErrorCode::INVALID_TOKEN) {
      OnReLogin();
    } else if (errorCallback) {
      errorCallback(reply.error_code);
    }
    return std::nullopt;
  });
}

engine::Promise<std::optional<GameUserInfo>> GameWebApi::GetUserInfo(ErrorCallback errorCallback, bool needWait) {
  return Request(Call("/api/v1/user", "GET", needWait, needWait))
      .Then([synced = bSyncNetworkTime, errorCallback](const GameResponse& reply) -> std::optional<GameUserInfo> {
        std::optional<GameUserInfo> user = ReplyAs<GameUserInfo>(reply);
        if (!user) {
          if (errorCallback) errorCallback(reply.error_code);
          return std::nullopt;
        }
        // A failed reply returns before this point and leaves the flag unset, so the next good one
        // still sets the clock.
        if (!*synced) {
          *synced = true;
          TimeMgr::Instance().SyncTime(DateTime{engine::WallClock::UtcToLocal(user->timestamp)});
        }
        return user;
      });
}

void GameWebApi::SendFirebaseToken(const std::string& token) {
  RequestBuilder builder = Call("/api/v1/user/firebaseToken", "POST");
  builder.SetBody({{"firebaseToken", token}});
  // The promise is dropped, so the caller learns nothing of the outcome, though HandleResp still
  // processes the reply.
  Request(std::move(builder));
}

engine::Promise<std::optional<GameUserInfo>> GameWebApi::UpdateUserInfo(const GameUserInfo& userInfo) {
  RequestBuilder builder = Call("/api/v1/user", "POST", true, true);
  // Only these five fields are sent; changes to others, such as country or assets, do not reach
  // the server.
  builder.SetBody({{"nickName", userInfo.nickName},
                   {"thirdPartyNickName", userInfo.thirdPartyNickName},
                   {"gender", userInfo.gender},
                   {"avatar", userInfo.avatar},
                   {"email", userInfo.email}});
  return Request(std::move(builder)).Then(ReplyAs<GameUserInfo>);
}

engine::Promise<std::optional<GameUserData>> GameWebApi::GetUserGameData(std::int64_t showId) {
  RequestBuilder builder = Call("/api/v1/user/game", "GET");
  if (showId != 0) builder.SetConditions({{"showId", showId}});
  return Request(std::move(builder)).Then(ReplyAs<GameUserData>);
}

engine::Promise<bool> GameWebApi::SendRaffleSwitch(bool bSwitch) {
  RequestBuilder builder = Call("/api/v1/user/raffleSwitch", "POST", true, false);
  builder.SetSyncCancelable(false).SetBody({{"enable", bSwitch}});
  return Request(std::move(builder)).Then([](const GameResponse& reply) { return reply.bOk(); });
}

void GameWebApi::UploadShowAd(int type) {
  RequestBuilder builder = Call("/api/v1/ad", "POST");
  // The body takes a list even for a single display: type 3 goes as "counts": [{"type": 3,
  // "count": 1}].
  const std::vector<AdCount> counts{AdCount{type, 1}};
  builder.SetBody({{"counts", engine::ToJson(counts)}, {"timestamp", engine::WallClock::NowUtc()}});
  Request(std::move(builder));
}

}  // namespace NetLayer::Coinmere
