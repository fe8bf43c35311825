#pragma once
// The client of the Coinmere game server: user and account calls, matches, plays, treasure boxes,
// records, reports, exchange, redemption, seasons and rankings. Every request carries the stored
// game token, the base query and a DES body signed into "Authorization"; every reply passes one
// envelope that reports failures and asks the host for a new login on 2001 and 2002.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/promise.h"
#include "net/core/config_web_api.h"
#include "net_extra/coinmere/game_records.h"
#include "net_extra/coinmere/match_records.h"

namespace NetLayer::Coinmere {

class GameWebApi : public ConfigWebApi {
 public:
  using ErrorCallback = std::function<void(int)>;
  /// Seconds a request may take unless it sets its own time-out.
  static constexpr float kTimeOut = 120;

  explicit GameWebApi(std::shared_ptr<Network::Config::ServerPrefixCfg> row) : ConfigWebApi(std::move(row)) {}

  /// The host program's re-login handler, shared by every Coinmere client; none by default.
  static std::function<void()> onReLogin;
  static void OnReLogin();

  /// The envelope of the last reply this client handled; none before the first.
  const std::optional<GameResponse>& LastResponse() const { return m_response; }

  // User and account.
  /// Stores the game token of a good reply. On 2002 the re-login handler runs once more instead of
  /// the error callback; other failures go to the error callback. Failures resolve none.
  engine::Promise<std::optional<LoginInfo>> Login(const std::string& accountToken, int loginType,
                                                  const std::string& phone, const std::string& openId,
                                                  ErrorCallback errorCallback, bool bIndicator);
  /// The first good reply of this client sets the clock from the record's timestamp.
  virtual engine::Promise<std::optional<GameUserInfo>> GetUserInfo(ErrorCallback errorCallback, bool needWait);
  void SendFirebaseToken(const std::string& token);
  engine::Promise<std::optional<GameUserInfo>> UpdateUserInfo(const GameUserInfo& userInfo);
  /// showId 0 asks for the user's own statistics.
  engine::Promise<std::optional<GameUserData>> GetUserGameData(std::int64_t showId);
  engine::Promise<bool> SendRaffleSwitch(bool bSwitch);
  /// One display of an advert of this type, stamped with the device clock.
  void UploadShowAd(int type);

  // Games and matches.
  /// (first session number, games); (1, none) on failure.
  engine::Promise<std::pair<int, std::optional<std::vector<Game>>>> GetGameList(bool sync, bool indicator);
  /// (match, 0), or (none, the failure's code).
  engine::Promise<std::pair<std::optional<MatchResult>, int>> MatchGame(int pGameId, std::optional<std::int64_t> playId,
                                                                        const std::map<std::string, engine::Json>& pExtra);
  /// `duration` goes as whole seconds, the fraction dropped.
  engine::Promise<std::pair<std::optional<GameResult>, int>> SubmitGame(std::int64_t playId, std::int64_t score,
                                                                        const OptRecord& record, float duration);
  engine::Promise<std::optional<TreasureBoxOpening>> OpenTreasureBox(std::int64_t playId, int count);
  /// The awards of the doubled box; its batchId stays 0.
  engine::Promise<std::optional<TreasureBoxOpening>> DoubleLastTreasureBox(std::int64_t playId, std::int64_t batchId);
  engine::Promise<std::optional<GameRecordResultDetails>> GetGameRecordDetail(std::int64_t recordId);
  engine::Promise<std::optional<GameResult>> GetGameGameSettleInfo(std::int64_t playId);
  /// "success" once the server took the report; gameid 0 reports outside a play.
  engine::Promise<std::optional<std::string>> GameReportRequest(std::int64_t gameid, const std::vector<std::int64_t>& ids,
                                                                int reportType, const std::string& email,
                                                                const std::string& description);

  // Exchange and redemption.
  engine::Promise<std::optional<std::vector<::NetLayer::Coinmere::ExchangeGoods>>> GetExchangeGoods();
  /// (true, 0), or (false, the failure's code).
  engine::Promise<std::pair<bool, int>> ExchangeGoods(int goodsId);
  engine::Promise<std::optional<std::vector<CashGoods>>> GetRedeemGoods();
  /// (0, record), or (the failure's code, none).
  engine::Promise<std::pair<int, std::optional<CashGoodsRedeemRecord>>> RedeemGoods(
      int goodsId, const std::string& orderId, int payType, const std::string& payAccount, const std::string& realName,
      const std::string& email, const std::string& phone);
  /// (total amount, records); cursor 0 asks for the first page.
  engine::Promise<std::optional<std::pair<double, std::vector<CashGoodsRedeemRecord>>>> GetRedeemRecord(
      int limit, std::int64_t cursor);

  // Seasons and rankings.
  /// seasonCode -1 asks for the current season. A failure's code (-1 for a reply that is no
  /// ranking) goes to the error callback.
  engine::Promise<std::optional<RankData>> GetRankRecord(int seasonCode, ErrorCallback errorCallback);
  /// A good reply whose "result" is not 0 hands that value to the error callback.
  engine::Promise<std::optional<std::vector<VcoinAsset>>> GetRankPrize(int gameSeason, ErrorCallback errorCallback);
  engine::Promise<std::optional<std::vector<GameSeason>>> GetGameSeason();
  /// cursor 0 asks for the first page. Failures resolve none whether or not `allCase` is set.
  engine::Promise<std::optional<std::vector<GameRecord>>> GetFightRecord(int limit, std::int64_t cursor, bool needWait,
                                                                         bool allCase);
  engine::Promise<std::optional<std::vector<GameMatch>>> GetPendingRecord(bool needWait, bool allCase);
  /// (0, types), or (the failure's code, none).
  engine::Promise<std::pair<int, std::optional<std::vector<GameType>>>> GetOnlineGameList(bool sync);

  std::string SignHeader() override { return "Authorization"; }
  float TimeOut() override { return kTimeOut; }
  /// The stored game token as "X-Auth-Token", the base query, and the body as JSON text.
  void PrepareBuilder(RequestBuilder& builder) override;
  void HandleResp(const RequestBuilder& builder, const WebResponse& response, WebApiResult& result) override;

 protected:
  /// A request of this server; sync and indicator as given.
  static RequestBuilder Call(std::string path, std::string method, bool sync = false, bool indicator = false);
  engine::Promise<GameResponse> Request(RequestBuilder builder) { return Send<GameResponse>(std::move(builder)); }

 private:
  // Set by the first good user record; shared with the replies, which may outlive the client.
  std::shared_ptr<bool> bSyncNetworkTime = std::make_shared<bool>(false);
  std::optional<GameResponse> m_response;
};

}  // namespace NetLayer::Coinmere
