/*
 * Turns each game operation into one request and maps its reply to a record, a flag or an empty
 * optional. Calls go through Request; PrepareBuilder then adds the stored token and turns the body
 * into text, AssembleKilnWebRequest encrypts it, and OnRequestSend stamps and signs it. HandleResp
 * fills the envelope before the continuation given to Then reads it. Login stores the token that
 * later requests pick up, so it has to succeed before calls that need a session. Continuations
 * avoid capturing the client and hold shared or weak state instead, since a reply can arrive after
 * the client is gone.
 */
#include "net_extra/reefhall/reefhall_web_api.h"

#include "engine/base/log.h"
#include "engine/base/wall_clock.h"
#include "framework/core/time_mgr.h"
#include "net/core/json_helper.h"
#include "net/core/net_layer_prefs.h"
#include "net_extra/common/stored_token.h"

namespace NetLayer::Reefhall {
namespace {

using Extra::ReplyAs;
using Extra::ReplyMember;

// For replies whose whole data is one record; operations that need a single named member call
// ReplyMember instead.
template <typename T>
engine::Promise<std::optional<T>> AsRecord(engine::Promise<GameResponse> sent) {
  return sent.Then(ReplyAs<T>);
}

std::optional<LevelTreasure> TreasureOf(const GameResponse& reply, bool propsOptional) {
  auto vcoins = ReplyMember<std::vector<UserVcoin>>(reply, "vcoinList");
  auto props = ReplyMember<std::vector<UserProps>>(reply, "propsList");
  // Coins are required in both cases. Props may be missing only when propsOptional is set: a reply
  // with coins alone gives an empty props list for the level-up call and no result for the level
  // query.
  if (!vcoins || (!props && !propsOptional)) return std::nullopt;
  return LevelTreasure{std::move(*vcoins), props.value_or(std::vector<UserProps>{})};
}

}  // namespace

GameUserInfo LoginInfo::GetUserInfo() const {
  GameUserInfo user;
  user.showId = showId;
  user.nickName = nickName;
  user.gender = gender;
  user.avatar = avatar;
  user.email = email;
  user.createTime = createTime;
  return user;
}

void GameWebApi::OnReLogin(int errcode) {
  // The handler is empty by default, and calling an empty std::function throws, hence the test.
  if (onReLogin) onReLogin(errcode);
}

engine::Bytes GameWebApi::DesKey() {
  // Signing and reply decoding both need the key, so it is derived on first use. A key text that
  // changed afterwards would not be picked up by this client.
  if (!m_desKey) m_desKey = HttpUtils::getDESKeyToBytesLength(DesKeyStr());
  return *m_desKey;
}

void GameWebApi::AssembleKilnWebRequest(const WebRequest::Ptr& webRequest, bool retry) {
  AssembleWithBody(webRequest, retry, BodyForm::Base64DesText);
}

void GameWebApi::OnRequestSend(const WebRequest::Ptr& request, std::int64_t timestamp) {
  engine::WebRequest& http = *request->request;
  // The timestamp goes onto the URL first, so the request is already in its final form when the
  // signature is computed. Anything changed after the next line would not be reflected in the
  // header.
  AppendTimestamp(http, timestamp);
  http.SetRequestHeader(SignHeader(), HttpUtils::SignaturePayload(*request, SignKey(), DesKey()));
}

void GameWebApi::PrepareBuilder(RequestBuilder& builder) {
  // Read from the store for each request, so a token saved by Login takes effect on the next call
  // without rebuilding the client. Without a stored token the header is left out, as on a first
  // login.
  const std::string token = Extra::StoredGameToken(&AccessToken::accessToken);
  if (!token.empty()) builder.SetRequestHeader("X-Auth-Token", token);
  ConfigWebApi::PrepareBuilder(builder);
  // Runs after the base step, which still sees the body as JSON. Only objects are converted: the
  // null body of a GET, or of OpenLevelTreasureBox, passes through as it is.
  if (builder.Body().is_object()) builder.SetBody(engine::ToCompactJson(builder.Body()));
}

void GameWebApi::HandleResp(const RequestBuilder& builder, const WebResponse& response, WebApiResult& result) {
  // A result of another type is left untouched. For an envelope, the callback captures this and
  // runs the re-login handler while the reply is being read, before the caller's continuation.
  if (auto* envelope = dynamic_cast<GameResponse*>(&result)) {
    Extra::ReadGameEnvelope(response, DesKey(), builder.Path(), [this](int code) { OnReLogin(code); }, *envelope);
  }
}

engine::Promise<GameResponse> GameWebApi::Request(std::string path, std::string method, engine::Json body, bool sync) {
  RequestBuilder builder = RequestBuilder::Create(std::move(path), std::move(method));
  // One flag drives both settings, so a call that asks to wait also shows the indicator.
  builder.SetSync(sync).SetIndicator(sync).SetBody(std::move(body));
  return Send<GameResponse>(std::move(builder));
}

engine::Promise<std::optional<LoginInfo>> GameWebApi::Login(const std::string& accountToken,
                                                            std::function<void(int)> errorCallback) {
  // Held weakly so the reply neither extends the hook's life nor uses a destroyed client: once the
  // client is gone, lock gives null and the handler is skipped.
  std::weak_ptr<std::function<void(int)>*> hook = reLoginHook_;
  return Request("/api/v1/user/authorize", "POST", {{"accountToken", accountToken}})
      .Then([hook, errorCallback](const GameResponse& reply) -> std::optional<LoginInfo> {
        std::optional<LoginInfo> login = ReplyAs<LoginInfo>(reply);
        if (login) {
          // The token is stored before the promise resolves, so a caller can send its next request
          // straight from the continuation.
          Store::NetLayerPrefs::Instance().SetGameTokenText(engine::ToJsonText(login->accessToken));
          return login;
        }
        // The codes part here. 2002 runs the handler and leaves errorCallback alone; 2001, already
        // handed over by the envelope, also reaches errorCallback, as does a code such as 1000.
        if (reply.error_code == GameErrorCode::TOKEN_EXPIRED) {
          if (auto handler = hook.lock(); handler && **handler) (**handler)(reply.error_code);
        } else if (errorCallback) {
          errorCallback(reply.error_code);
        }
        return std::nullopt;
      });
}

engine::Promise<std::optional<GameUserInfo>> GameWebApi::GetUserInfo(std::function<void(bool)> errorCallback,
                                                                     bool needWait) {
  // The flag is captured as a shared pointer, so the continuation can still read and set it after
  // the client is destroyed.
  return Request("/api/v1/user", "GET", nullptr, needWait)
      .Then([synced = bSyncNetworkTime, errorCallback](const GameResponse& reply) -> std::optional<GameUserInfo> {
        std::optional<GameUserInfo> user = ReplyAs<GameUserInfo>(reply);
        if (!user) {
          // Both codes have already gone to the re-login handler through HandleResp, so
          // errorCallback stays silent and the caller just gets an empty result.
          const bool reLogin = reply.error_code == GameErrorCode::GAME_TOKEN_FAILED ||
                               reply.error_code == GameErrorCode::TOKEN_EXPIRED;
          if (!reLogin && errorCallback) errorCallback(false);
          return std::nullopt;
        }
        // Later profile replies leave the clock alone, so repeated refreshes cannot move the time
        // during a session.
        if (!*synced) {
          *synced = true;
          TimeMgr::Instance().SyncTime(DateTime{engine::WallClock::UtcToLocal(user->timestamp)});
        }
        return user;
      });
}

void GameWebApi::SendFirebaseToken(const std::string& token) {
  // The promise is dropped, so a failure does not reach the caller.
  Request("/api/v1/user/firebasetoken", "POST", {{"firebaseToken", token}});
}

engine::Promise<std::optional<GameUserInfo>> GameWebApi::UpdateUserInfo(const GameUserInfo& userInfo) {
  engine::Json body{{"nickName", userInfo.nickName},
                    {"gender", userInfo.gender},
                    {"avatar", userInfo.avatar},
                    {"email", userInfo.email}};
  return AsRecord<GameUserInfo>(Request("/api/v1/user", "POST", std::move(body)));
}

engine::Promise<std::optional<std::vector<Game>>> GameWebApi::GetGameInfoList() {
  return Request("/api/v1/games", "GET").Then([](const GameResponse& reply) {
    return ReplyMember<std::vector<Game>>(reply, "games");
  });
}

engine::Promise<std::optional<std::vector<Award>>> GameWebApi::RequestOpenBox(std::int64_t playId, int type) {
  // An empty award list is still a result; only a missing or unreadable one gives none.
  return Request("/api/v1/gameTreasureBox/open", "POST", {{"playId", playId}, {"type", type}})
      .Then([](const GameResponse& reply) { return ReplyMember<std::vector<Award>>(reply, "awards"); });
}

engine::Promise<bool> GameWebApi::UpdateDecoration(int type, int amount, bool state, std::int64_t playId) {
  return Request("/api/v1/user/increaseDecoration", "POST",
                 {{"type", type}, {"amount", amount}, {"state", state}, {"playId", playId}})
      .Then([](const GameResponse& reply) { return reply.bOk(); });
}

engine::Promise<std::optional<std::int64_t>> GameWebApi::MatchBingoGame(int gameId) {
  return Request("/api/v1/games/matching", "POST", {{"gameId", gameId}})
      .Then([](const GameResponse& reply) -> std::optional<std::int64_t> {
        if (!reply.bOk()) return std::nullopt;
        return Extra::LongMember(*reply.data, "gameMatchId");
      });
}

void GameWebApi::SendCancelMatching(std::int64_t playId) {
  Request("/api/v1/games/cancelMatching", "POST", {{"playId", playId}});
}

engine::Promise<std::optional<ContentRespoenseBody>> GameWebApi::GetGameContent(std::int64_t playId) {
  return Request("/api/v1/games/content", "POST", {{"playId", playId}})
      .Then([playId](const GameResponse& reply) -> std::optional<ContentRespoenseBody> {
        auto content = ReplyMember<GameContent>(reply, "gameContent");
        if (!content) return std::nullopt;
        // Data can be dereferenced here because gameContent was just found in it. A missing
        // startTime or roomId becomes 0 instead of failing the call, and playId is the caller's
        // own value, not one from the reply.
        std::optional<std::int64_t> startTime = Extra::LongMember(*reply.data, "startTime");
        std::optional<std::int64_t> roomId = Extra::LongMember(*reply.data, "roomId");
        return ContentRespoenseBody{std::move(*content), startTime.value_or(0), roomId.value_or(0), playId};
      });
}

engine::Promise<std::optional<BingoGameContentRespoenseBody>> GameWebApi::RequestBingoGameInfo(std::int64_t roomId) {
  return Request("/api/v1/games/test/recent_bingo", "POST", {{"roomId", roomId}})
      .Then([](const GameResponse& reply) -> std::optional<BingoGameContentRespoenseBody> {
        auto event = ReplyMember<engine::Json>(reply, "bingoEvent");
        if (!event || !event->is_object()) return std::nullopt;
        // The left number is required, while an unreadable player only leaves bingoPlayer empty.
        engine::Result<int> left = JsonHelper::optInt(*event, "bingoLeftNumber");
        if (!left) return std::nullopt;
        return BingoGameContentRespoenseBody{*left, Extra::MemberAs<GameBingoUserInfo>(*event, "bingoPlayer")};
      });
}

engine::Promise<std::optional<std::vector<ShopGoodData>>> GameWebApi::RequestShopList() {
  return Request("/api/v1/goods", "GET").Then([](const GameResponse& reply) {
    return ReplyMember<std::vector<ShopGoodData>>(reply, "goodsList");
  });
}

engine::Promise<std::optional<GameResultAwards>> GameWebApi::RequestGameResult(std::int64_t playId,
                                                                               const std::string& opt) {
  return Request("/api/v1/games/record", "POST", {{"playId", playId}, {"opt", opt}})
      .Then([](const GameResponse& reply) -> std::optional<GameResultAwards> {
        auto records = ReplyMember<std::vector<int>>(reply, "gameBingoRecords");
        auto treasure = ReplyMember<std::vector<Award>>(reply, "treasureAwards");
        auto rank = ReplyMember<std::vector<Award>>(reply, "rankAwards");
        // All three lists must be present. A reply with records and treasure but no rank list
        // gives none, so callers never see a partial result.
        if (!records || !treasure || !rank) return std::nullopt;
        return GameResultAwards{std::move(*records), std::move(*treasure), std::move(*rank)};
      });
}

void GameWebApi::SubmitBingo(std::int64_t roomId) {
  Request("/api/v1/games/playingBingo", "POST", {{"roomId", roomId}});
}

engine::Promise<std::optional<LevelTreasure>> GameWebApi::GetLevelTreasureBox(bool indicator) {
  return Request("/api/v1/gameTreasureBox/level", "GET", nullptr, indicator).Then([](const GameResponse& reply) {
    return TreasureOf(reply, false);
  });
}

engine::Promise<std::optional<LevelTreasure>> GameWebApi::OpenLevelTreasureBox() {
  return Request("/api/v1/gameTreasureBox/levelup", "POST", nullptr, true).Then([](const GameResponse& reply) {
    return TreasureOf(reply, true);
  });
}

}  // namespace NetLayer::Reefhall
