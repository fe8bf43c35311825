// The match, play, treasure-box, record, exchange, redemption and ranking calls of the Coinmere
// game client.
#include <cmath>
#include <limits>

#include "net/core/json_helper.h"
#include "net_extra/coinmere/game_web_api.h"

namespace NetLayer::Coinmere {
namespace {

using Extra::ReplyAs;
using Extra::ReplyMember;

// The kind-specific content of a match reply, read from the same "gameContent" member.
GameAddition AdditionOf(int gameType, const engine::Json& content) {
  // Kinds 0 and 4 share one layout, as do 5 and 6. Any other kind, 2 included, yields the empty
  // alternative rather than an error, so a match of an unlisted kind still resolves, only without
  // an addition. A new kind needs a case here as well as its record type.
  switch (gameType) {
    case 0:
    case 4:
      return Extra::MapJson<NumberCardGameContent>(content);
    case 1:
      return Extra::MapJson<FirstCardGameContent>(content);
    case 3:
      return Extra::MapJson<SecondCardGameContent>(content);
    case 5:
    case 6:
      return Extra::MapJson<ThirdCardGameContent>(content);
    default:
      return std::monostate{};
  }
}

// A page's conditions: cursor 0 asks for the first page.
engine::Json PageConditions(int limit, std::int64_t cursor) {
  // With limit 20, cursor 0 gives {"limit": 20} and cursor 512 gives {"limit": 20, "cursor": 512};
  // a zero cursor is never sent.
  engine::Json conditions{{"limit", limit}};
  if (cursor != 0) conditions["cursor"] = cursor;
  return conditions;
}

// A float cut toward zero into a 32-bit integer; out-of-range values stop at the ends.
int WholeSeconds(float duration) {
  // NaN compares false with both bounds below and would reach the cast, where its conversion to
  // int is undefined.
  if (std::isnan(duration)) return 0;
  // Worked in double because the largest int, 2147483647, has no exact float. 59.9 becomes 59,
  // -1.5 becomes -1, and 3e9 stops at 2147483647 instead of overflowing the cast.
  const double cut = std::trunc(static_cast<double>(duration));
  if (cut <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  if (cut >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(cut);
}

// Builds an opening for both treasure-box calls. Both award lists must be readable or the whole
// opening fails; `withBatch` additionally demands a batchId, for the reply that has to name one.
std::optional<TreasureBoxOpening> OpeningOf(const GameResponse& reply, bool withBatch) {
  auto awards = ReplyMember<std::vector<GameTreasureBoxAward>>(reply, "awards");
  auto totals = ReplyMember<std::vector<GameTreasureBoxAward>>(reply, "totalAwards");
  if (!awards || !totals) return std::nullopt;
  TreasureBoxOpening opening{std::move(*awards), std::move(*totals), 0};
  if (withBatch) {
    // The lists above were read from the same data, so it is present here; keep this read after
    // their check.
    std::optional<std::int64_t> batch = Extra::LongMember(*reply.data, "batchId");
    if (!batch) return std::nullopt;
    opening.batchId = *batch;
  }
  return opening;
}

}  // namespace

engine::Promise<std::pair<int, std::optional<std::vector<Game>>>> GameWebApi::GetGameList(bool sync, bool indicator) {
  using Answer = std::pair<int, std::optional<std::vector<Game>>>;
  return Request(Call("/api/v1/game", "GET", sync, indicator)).Then([](const GameResponse& reply) -> Answer {
    auto sessions = ReplyMember<std::vector<int>>(reply, "sessionSequence");
    auto games = ReplyMember<std::vector<Game>>(reply, "games");
    // The emptiness test guards front(): a sequence of 7, 8, 9 yields 7, while an empty one counts
    // as failure. The 1 returned then is a session number and not a result code, so callers must
    // recognise failure by the absent list.
    if (!sessions || sessions->empty() || !games) return {1, std::nullopt};
    return {sessions->front(), std::move(games)};
  });
}

engine::Promise<std::pair<std::optional<MatchResult>, int>> GameWebApi::MatchGame(
    int pGameId, std::optional<std::int64_t> playId, const std::map<std::string, engine::Json>& pExtra) {
  using Answer = std::pair<std::optional<MatchResult>, int>;
  engine::Json body{{"gameId", pGameId}};
  // Left out only when the caller gave none; a playId of 0 is sent as a value, unlike in
  // GameReportRequest.
  if (playId) body["playId"] = *playId;
  body["extra"] = engine::ToJson(pExtra);
  RequestBuilder builder = Call("/api/v1/game/match", "POST");
  builder.SetBody(std::move(body));
  return Request(std::move(builder)).Then([](const GameResponse& reply) -> Answer {
    std::optional<MatchResult> match = ReplyAs<MatchResult>(reply);
    if (!match) return {std::nullopt, reply.error_code};
    // The content is mapped twice: first its common fields, whose gameType then chooses the second
    // mapping of the same JSON. The check also makes sure the member exists before it is looked up
    // by name.
    if (match->gameContent) match->gameAddition = AdditionOf(match->gameContent->gameType, (*reply.data)["gameContent"]);
    return {std::move(match), 0};
  });
}

engine::Promise<std::pair<std::optional<GameResult>, int>> GameWebApi::SubmitGame(std::int64_t playId,
                                                                                  std::int64_t score,
                                                                                  const OptRecord& record,
                                                                                  float duration) {
  using Answer = std::pair<std::optional<GameResult>, int>;
  RequestBuilder builder = Call("/api/v1/game/submit", "POST", true, true);
  builder.SetBody({{"playId", playId},
                   {"score", score},
                   {"opt", engine::ToJson(record)},
                   {"playDuration", WholeSeconds(duration)}});
  return Request(std::move(builder)).Then([](const GameResponse& reply) -> Answer {
    std::optional<GameResult> result = ReplyAs<GameResult>(reply);
    // std::move is only a cast here; the pair's constructor moves the result after both arguments
    // are evaluated, so the test still sees it intact.
    return {std::move(result), result ? 0 : reply.error_code};
  });
}

engine::Promise<std::optional<TreasureBoxOpening>> GameWebApi::OpenTreasureBox(std::int64_t playId, int count) {
  RequestBuilder builder = Call("/api/v1/gameTreasureBox/open", "POST", true, true);
  builder.SetBody({{"playId", playId}, {"amount", count}});
  // The batchId is required here because DoubleLastTreasureBox needs it to name the opening to be
  // doubled.
  return Request(std::move(builder)).Then([](const GameResponse& reply) { return OpeningOf(reply, true); });
}

engine::Promise<std::optional<TreasureBoxOpening>> GameWebApi::DoubleLastTreasureBox(std::int64_t playId,
                                                                                     std::int64_t batchId) {
  RequestBuilder builder = Call("/api/v1/gameTreasureBox/double", "POST", true, true);
  builder.SetBody({{"playId", playId}, {"batchId", batchId}});
  // No batchId is looked for in this reply, so a caller that still needs the id must keep the one
  // it passed in.
  return Request(std::move(builder)).Then([](const GameResponse& reply) { return OpeningOf(reply, false); });
}

engine::Promise<std::optional<GameRecordResultDetails>> GameWebApi::GetGameRecordDetail(std::int64_t recordId) {
  RequestBuilder builder = Call("/api/v1/game/record/detail", "GET", true, true);
  builder.SetConditions({{"recordId", recordId}});
  // ReplyAs itself is the continuation, so a failure's code is not passed on; LastResponse() holds
  // it until the client handles another reply.
  return Request(std::move(builder)).Then(ReplyAs<GameRecordResultDetails>);
}

engine::Promise<std::optional<GameResult>> GameWebApi::GetGameGameSettleInfo(std::int64_t playId) {
  RequestBuilder builder = Call("/api/v1/game/getGameSettleInfo", "GET", true, true);
  builder.SetConditions({{"playId", playId}});
  // Resolves to the same record type as SubmitGame, but a failure gives none without its code.
  return Request(std::move(builder)).Then(ReplyAs<GameResult>);
}

engine::Promise<std::optional<std::string>> GameWebApi::GameReportRequest(std::int64_t gameid,
                                                                          const std::vector<std::int64_t>& ids,
                                                                          int reportType, const std::string& email,
                                                                          const std::string& description) {
  engine::Json body = engine::Json::object();
  // The parameter travels as "playId"; for 0 the member is absent rather than zero, which marks a
  // report outside a play.
  if (gameid != 0) body["playId"] = gameid;
  body["defendantShowIds"] = ids;
  body["reportType"] = reportType;
  body["contactInfo"] = email;
  body["description"] = description;
  RequestBuilder builder = Call("/api/v1/game/report", "POST", true, true);
  builder.SetBody(std::move(body));
  return Request(std::move(builder)).Then([](const GameResponse& reply) -> std::optional<std::string> {
    if (!reply.bOk()) return std::nullopt;
    // A fixed text made here and not read from the reply, so only its presence carries meaning.
    return "success";
  });
}

engine::Promise<std::optional<std::vector<ExchangeGoods>>> GameWebApi::GetExchangeGoods() {
  return Request(Call("/api/v1/exchange/goods", "GET")).Then([](const GameResponse& reply) {
    // The type needs its full name because inside a member function the plain name finds the
    // method ExchangeGoods first. The return type above stands before the class scope begins and
    // can use the short form.
    return ReplyMember<std::vector<::NetLayer::Coinmere::ExchangeGoods>>(reply, "goodsList");
  });
}

engine::Promise<std::pair<bool, int>> GameWebApi::ExchangeGoods(int goodsId) {
  RequestBuilder builder = Call("/api/v1/exchange", "POST", true, true);
  builder.SetBody({{"exchangeGoodsId", goodsId}});
  return Request(std::move(builder)).Then([](const GameResponse& reply) {
    // Only the envelope decides; the reply's data is not read, so a good reply without any still
    // counts as exchanged.
    return reply.bOk() ? std::pair{true, 0} : std::pair{false, reply.error_code};
  });
}

engine::Promise<std::optional<std::vector<CashGoods>>> GameWebApi::GetRedeemGoods() {
  return Request(Call("/api/v1/redeem/goods", "GET")).Then([](const GameResponse& reply) {
    return ReplyMember<std::vector<CashGoods>>(reply, "goodsList");
  });
}

engine::Promise<std::pair<int, std::optional<CashGoodsRedeemRecord>>> GameWebApi::RedeemGoods(
    int goodsId, const std::string& orderId, int payType, const std::string& payAccount, const std::string& realName,
    const std::string& email, const std::string& phone) {
  using Answer = std::pair<int, std::optional<CashGoodsRedeemRecord>>;
  RequestBuilder builder = Call("/api/v1/redeem/goods", "POST", true, true);
  builder.SetBody({{"goodsId", goodsId},
                   {"orderId", orderId},
                   {"payType", payType},
                   {"payAccount", payAccount},
                   {"realName", realName},
                   {"email", email},
                   {"phone", phone}});
  return Request(std::move(builder)).Then([](const GameResponse& reply) -> Answer {
    // Two failures are kept apart. A refused reply passes on its own code, while an accepted one
    // without a readable record becomes UNKNOWN (1000), since 0 would promise a record that is not
    // there.
    if (!reply.bOk()) return {reply.error_code, std::nullopt};
    std::optional<CashGoodsRedeemRecord> record = ReplyMember<CashGoodsRedeemRecord>(reply, "record");
    return {record ? 0 : GameErrorCode::UNKNOWN, std::move(record)};
  });
}

engine::Promise<std::optional<std::pair<double, std::vector<CashGoodsRedeemRecord>>>> GameWebApi::GetRedeemRecord(
    int limit, std::int64_t cursor) {
  using Answer = std::optional<std::pair<double, std::vector<CashGoodsRedeemRecord>>>;
  RequestBuilder builder = Call("/api/v1/redeem/record/all", "GET");
  builder.SetConditions(PageConditions(limit, cursor));
  return Request(std::move(builder)).Then([](const GameResponse& reply) -> Answer {
    auto records = ReplyMember<std::vector<CashGoodsRedeemRecord>>(reply, "records");
    // The records alone decide failure; the total is read afterwards, when the data is known to be
    // present.
    if (!records) return std::nullopt;
    return std::pair{JsonHelper::optDouble(*reply.data, "totalAmount"), std::move(*records)};
  });
}

engine::Promise<std::optional<RankData>> GameWebApi::GetRankRecord(int seasonCode, ErrorCallback errorCallback) {
  RequestBuilder builder = Call("/api/v1/game/rank", "GET");
  // Only -1 leaves the condition out, so 0 is sent as a season code; GetRankPrize, by contrast,
  // sends positive seasons only.
  if (seasonCode != -1) builder.SetConditions({{"seasonCode", seasonCode}});
  return Request(std::move(builder)).Then([errorCallback](const GameResponse& reply) -> std::optional<RankData> {
    if (!reply.bOk()) {
      if (errorCallback) errorCallback(reply.error_code);
      return std::nullopt;
    }
    std::optional<RankData> rank = ReplyAs<RankData>(reply);
    // Negative, and so distinct from the codes in GameErrorCode, which start at 0. The callback
    // can tell an unreadable ranking from a refusal.
    if (!rank && errorCallback) errorCallback(-1);
    return rank;
  });
}

engine::Promise<std::optional<std::vector<VcoinAsset>>> GameWebApi::GetRankPrize(int gameSeason,
                                                                                 ErrorCallback errorCallback) {
  RequestBuilder builder = Call("/api/v1/game/rank/claim", "POST", true, true);
  // For 0 or a negative season no body is set at all, not even an empty object.
  if (gameSeason > 0) builder.SetBody({{"seasonCode", gameSeason}});
  return Request(std::move(builder))
      .Then([errorCallback](const GameResponse& reply) -> std::optional<std::vector<VcoinAsset>> {
        // The error callback of this call receives claim results only, never envelope codes. A
        // refused reply, or one without a readable "result", resolves none without calling it.
        if (!reply.bOk()) return std::nullopt;
        engine::Result<int> result = JsonHelper::optInt(*reply.data, "result");
        if (!result) return std::nullopt;
        // The claim has an outcome of its own inside a good envelope: a "result" of 2
        // (ClaimResult::Repeated) calls errorCallback(2) and resolves none, and just 0 goes on to
        // read the prize.
        if (*result != 0) {
          if (errorCallback) errorCallback(*result);
          return std::nullopt;
        }
        return ReplyMember<std::vector<VcoinAsset>>(reply, "prize");
      });
}

engine::Promise<std::optional<std::vector<GameSeason>>> GameWebApi::GetGameSeason() {
  return Request(Call("/api/v1/game/season", "GET")).Then([](const GameResponse& reply) {
    return ReplyMember<std::vector<GameSeason>>(reply, "seasons");
  });
}

engine::Promise<std::optional<std::vector<GameRecord>>> GameWebApi::GetFightRecord(int limit, std::int64_t cursor,
                                                                                   bool needWait, bool /*allCase*/) {
  // needWait sets both the sync flag and the indicator, so a waiting call also shows itself and a
  // background one does neither.
  RequestBuilder builder = Call("/api/v1/game/record", "GET", needWait, needWait);
  builder.SetConditions(PageConditions(limit, cursor));
  return Request(std::move(builder)).Then([](const GameResponse& reply) {
    return ReplyMember<std::vector<GameRecord>>(reply, "records");
  });
}

engine::Promise<std::optional<std::vector<GameMatch>>> GameWebApi::GetPendingRecord(bool needWait, bool /*allCase*/) {
  // Shares its path with MatchGame; the method tells them apart, GET listing the matches and POST
  // asking for a new one.
  return Request(Call("/api/v1/game/match", "GET", needWait, needWait)).Then([](const GameResponse& reply) {
    return ReplyMember<std::vector<GameMatch>>(reply, "matches");
  });
}

engine::Promise<std::pair<int, std::optional<std::vector<GameType>>>> GameWebApi::GetOnlineGameList(bool sync) {
  using Answer = std::pair<int, std::optional<std::vector<GameType>>>;
  // One flag drives both sync and indicator here, whereas GetGameList takes them separately.
  return Request(Call("/api/v1/game/types", "GET", sync, sync)).Then([](const GameResponse& reply) -> Answer {
    if (!reply.bOk()) return {reply.error_code, std::nullopt};
    auto types = ReplyMember<std::vector<GameType>>(reply, "types");
    // As in RedeemGoods, an accepted reply whose list cannot be read is reported as 1000, so that
    // a code of 0 from a good reply comes with a list.
    return {types ? 0 : GameErrorCode::UNKNOWN, std::move(types)};
  });
}

}  // namespace NetLayer::Coinmere
