// The Coinmere clients against the stand-in: every endpoint's request as the stand-in received it
// and the record made of its reply, the envelope's codes, re-login and the stored token.
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/wall_clock.h"
#include "framework/core/time_mgr.h"
#include "net/core/net_layer_prefs.h"
#include "net_extra/coinmere/invite_web_api.h"
#include "net_extra/common/error_toast.h"
#include "net_extra/coinmere/statistic_web_api.h"
#include "net_extra/coinmere/user_info_store.h"
#include "tests/net_extra/extra_fixture.h"

namespace NetLayer::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using namespace NetLayer::Coinmere;

constexpr int kCoinmereRow = 7;
constexpr const char* kPrefix = "/coinmere";

class CoinmereTest : public ExtraTest {
 protected:
  void SetUp() override {
    ExtraTest::SetUp();
    RecordErrorReports();
    api = std::make_shared<InviteWebApi>(GameRow(kCoinmereRow));
    reLogins = 0;
    GameWebApi::onReLogin = [this] { ++reLogins; };
    toasts.clear();
    Extra::ErrorToast::show = [this](const std::string& text) { toasts.push_back(text); };
  }
  void TearDown() override {
    GameWebApi::onReLogin = nullptr;
    Extra::ErrorToast::show = nullptr;
    ExtraTest::TearDown();
  }

  engine::Bytes Key() { return HttpUtils::getDESKeyToBytes(GameRow(kCoinmereRow)->desKey); }

  /// Makes the route answer its named reply once.
  void Next(const std::string& path, const std::string& reply) {
    server_->SetFixtureReply(std::string(kPrefix) + path, reply, 1);
  }

  std::shared_ptr<InviteWebApi> api;
  int reLogins = 0;
  std::vector<std::string> toasts;
};

// One endpoint: the call (which awaits and checks its record), and what must have arrived.
struct Endpoint {
  const char* name;
  const char* method;
  const char* path;
  engine::Json body;        // null: no body
  engine::Json conditions;  // null: no "conditions" query
  std::function<void(CoinmereTest&)> call;
};

TEST_F(CoinmereTest, EveryEndpointSendsItsSignedRequestAndReadsItsReply) {
  auto& self = *this;
  auto A = [&self](auto promise) { return self.Await(std::move(promise)); };
  OptRecord opt;
  opt.version = 2;
  opt.game_type = 4;
  opt.bingoCount = 1;
  const std::vector<Endpoint> endpoints = {
      {"login", "POST", "/api/v1/user/login",
       {{"accountToken", "acc-1"}, {"loginType", 2}, {"phone", ""}, {"openId", "open-1"}}, nullptr,
       [&](CoinmereTest&) {
         auto login = A(api->Login("acc-1", 2, "", "open-1", nullptr, true));
         ASSERT_TRUE(login);
         EXPECT_EQ(login->token, "cm-token-1");
         EXPECT_EQ(login->GetUserInfo().nickName, "Mira");
         EXPECT_EQ(login->GetUserInfo().timestamp, 0);
       }},
      {"user", "GET", "/api/v1/user", nullptr, nullptr,
       [&](CoinmereTest&) {
         auto user = A(api->GetUserInfo(nullptr, true));
         ASSERT_TRUE(user);
         EXPECT_EQ(user->openId, "open-1");
         ASSERT_EQ(user->assets.size(), 2u);
         EXPECT_EQ(user->assets[1].type, CurrencyType::Star);
       }},
      {"update user", "POST", "/api/v1/user",
       {{"nickName", "Mira Sol"}, {"thirdPartyNickName", "m"}, {"gender", 1}, {"avatar", "b.png"}, {"email", "e"}},
       nullptr,
       [&](CoinmereTest&) {
         GameUserInfo info;
         info.nickName = "Mira Sol";
         info.thirdPartyNickName = "m";
         info.gender = 1;
         info.avatar = "b.png";
         info.email = "e";
         info.country = "not sent";
         auto user = A(api->UpdateUserInfo(info));
         ASSERT_TRUE(user);
         EXPECT_EQ(user->nickName, "Mira Sol");
       }},
      {"game data", "GET", "/api/v1/user/game", nullptr, {{"showId", 2002}},
       [&](CoinmereTest&) {
         auto data = A(api->GetUserGameData(2002));
         ASSERT_TRUE(data);
         EXPECT_EQ(data->favoriteGames.at("bingo"), 5);
       }},
      {"own game data", "GET", "/api/v1/user/game", nullptr, nullptr,
       [&](CoinmereTest&) { EXPECT_TRUE(A(api->GetUserGameData(0))); }},
      {"raffle switch", "POST", "/api/v1/user/raffleSwitch", {{"enable", true}}, nullptr,
       [&](CoinmereTest&) { EXPECT_TRUE(A(api->SendRaffleSwitch(true))); }},
      {"game list", "GET", "/api/v1/game", nullptr, nullptr,
       [&](CoinmereTest&) {
         auto [session, games] = A(api->GetGameList(false, false));
         EXPECT_EQ(session, 3);
         ASSERT_TRUE(games);
         EXPECT_EQ(games->at(0).prizePool.at(0).amount, 5);
         EXPECT_EQ(games->at(0).Clone().extra.at("theme"), "sea");
       }},
      {"match", "POST", "/api/v1/game/match", {{"gameId", 7}, {"playId", 0}, {"extra", {{"mode", "fast"}}}}, nullptr,
       [&](CoinmereTest&) {
         auto [match, code] = A(api->MatchGame(7, 0, {{"mode", "fast"}}));
         EXPECT_EQ(code, 0);
         ASSERT_TRUE(match && match->gameContent);
         EXPECT_EQ(match->gameContent->duration, 90);
         auto* content = std::get_if<NumberCardGameContent>(&match->gameAddition);
         ASSERT_TRUE(content);
         EXPECT_EQ(content->randomSeed, 77);
         EXPECT_EQ(content->bingoCards.at(0).at(1).at(0), 3);
       }},
      {"submit", "POST", "/api/v1/game/submit",
       {{"playId", 5001}, {"score", 4200}, {"opt", engine::ToJson(opt)}, {"playDuration", 12}}, nullptr,
       [&](CoinmereTest&) {
         auto [result, code] = A(api->SubmitGame(5001, 4200, opt, 12.9f));
         EXPECT_EQ(code, 0);
         ASSERT_TRUE(result);
         EXPECT_EQ(result->gameRankList.at(0).score, 4200);
         EXPECT_EQ(result->gameRankList.at(0).star, -1) << "a missing member keeps its default";
       }},
      {"open box", "POST", "/api/v1/gameTreasureBox/open", {{"playId", 5001}, {"amount", 2}}, nullptr,
       [&](CoinmereTest&) {
         auto box = A(api->OpenTreasureBox(5001, 2));
         ASSERT_TRUE(box);
         EXPECT_EQ(box->batchId, 9007199254740993LL);
         const GameTreasureBoxAward& raffle = box->awards.at(0);
         EXPECT_EQ(raffle.amount(), 5);
         EXPECT_EQ(raffle.mType(), 103);
         EXPECT_EQ(raffle.newType(), 4);
         EXPECT_EQ(box->totalAwards.at(0).mType(), CurrencyType::Ticket);
         EXPECT_TRUE(box->totalAwards.at(1).isStar() == false && box->totalAwards.at(1).mType() == CurrencyType::Star)
             << "\"Ticket\" is a star award";
       }},
      {"double box", "POST", "/api/v1/gameTreasureBox/double", {{"playId", 5001}, {"batchId", 44}}, nullptr,
       [&](CoinmereTest&) { EXPECT_EQ(A(api->DoubleLastTreasureBox(5001, 44))->totalAwards.at(0).star, 12); }},
      {"record detail", "GET", "/api/v1/game/record/detail", nullptr, {{"recordId", 88}},
       [&](CoinmereTest&) { EXPECT_TRUE(A(api->GetGameRecordDetail(88))->win); }},
      {"settle info", "GET", "/api/v1/game/getGameSettleInfo", nullptr, {{"playId", 5001}},
       [&](CoinmereTest&) { EXPECT_EQ(A(api->GetGameGameSettleInfo(5001))->playerCount, 4); }},
      {"report in play", "POST", "/api/v1/game/report",
       {{"playId", 5001}, {"defendantShowIds", {2002}}, {"reportType", 3}, {"contactInfo", "m@e"}, {"description", "d"}},
       nullptr, [&](CoinmereTest&) { EXPECT_EQ(A(api->GameReportRequest(5001, {2002}, 3, "m@e", "d")), "success"); }},
      {"report outside play", "POST", "/api/v1/game/report",
       {{"defendantShowIds", engine::Json::array()}, {"reportType", 1}, {"contactInfo", ""}, {"description", ""}},
       nullptr, [&](CoinmereTest&) { EXPECT_TRUE(A(api->GameReportRequest(0, {}, 1, "", ""))); }},
      {"exchange goods", "GET", "/api/v1/exchange/goods", nullptr, nullptr,
       [&](CoinmereTest&) { EXPECT_EQ(A(api->GetExchangeGoods())->at(0).toAmount, 5); }},
      {"exchange", "POST", "/api/v1/exchange", {{"exchangeGoodsId", 3}}, nullptr,
       [&](CoinmereTest&) { EXPECT_EQ(A(api->ExchangeGoods(3)), std::pair(true, 0)); }},
      {"redeem goods", "GET", "/api/v1/redeem/goods", nullptr, nullptr,
       [&](CoinmereTest&) { EXPECT_THAT(A(api->GetRedeemGoods())->at(0).supportPayType, ElementsAre(0, 1)); }},
      {"redeem", "POST", "/api/v1/redeem/goods",
       {{"goodsId", 12}, {"orderId", "ord-1"}, {"payType", 0}, {"payAccount", "p"}, {"realName", "r"}, {"email", "e"},
        {"phone", "f"}},
       nullptr,
       [&](CoinmereTest&) {
         auto [code, record] = A(api->RedeemGoods(12, "ord-1", 0, "p", "r", "e", "f"));
         EXPECT_EQ(code, 0);
         EXPECT_EQ(record->orderId, "ord-1");
       }},
      {"redeem first page", "GET", "/api/v1/redeem/record/all", nullptr, {{"limit", 20}},
       [&](CoinmereTest&) {
         auto page = A(api->GetRedeemRecord(20, 0));
         ASSERT_TRUE(page);
         EXPECT_EQ(page->first, 12.5);
         EXPECT_EQ(page->second.size(), 2u);
       }},
      {"redeem later page", "GET", "/api/v1/redeem/record/all", nullptr, {{"limit", 20}, {"cursor", 5}},
       [&](CoinmereTest&) { EXPECT_TRUE(A(api->GetRedeemRecord(20, 5))); }},
      {"current rank", "GET", "/api/v1/game/rank", nullptr, nullptr,
       [&](CoinmereTest&) { EXPECT_TRUE(A(api->GetRankRecord(-1, nullptr))->selfRank.self); }},
      {"season 0 rank", "GET", "/api/v1/game/rank", nullptr, {{"seasonCode", 0}},
       [&](CoinmereTest&) { EXPECT_EQ(A(api->GetRankRecord(0, nullptr))->rankList.at(0).prize.amount, 20); }},
      {"rank prize", "POST", "/api/v1/game/rank/claim", {{"seasonCode", 12}}, nullptr,
       [&](CoinmereTest&) { EXPECT_EQ(A(api->GetRankPrize(12, nullptr))->at(0).amount, 20); }},
      {"rank prize without season", "POST", "/api/v1/game/rank/claim", nullptr, nullptr,
       [&](CoinmereTest&) { EXPECT_TRUE(A(api->GetRankPrize(0, nullptr))); }},
      {"seasons", "GET", "/api/v1/game/season", nullptr, nullptr,
       [&](CoinmereTest&) { EXPECT_TRUE(A(api->GetGameSeason())->at(1).unclaimed); }},
      {"fight records", "GET", "/api/v1/game/record", nullptr, {{"limit", 10}, {"cursor", 88}},
       [&](CoinmereTest&) { EXPECT_EQ(A(api->GetFightRecord(10, 88, true, true))->at(0).playDuration, 61); }},
      {"pending", "GET", "/api/v1/game/match", nullptr, nullptr,
       [&](CoinmereTest&) { EXPECT_EQ(A(api->GetPendingRecord(false, false))->at(0).playId, 5006); }},
      {"game types", "GET", "/api/v1/game/types", nullptr, nullptr,
       [&](CoinmereTest&) {
         auto [code, types] = A(api->GetOnlineGameList(true));
         EXPECT_EQ(code, 0);
         EXPECT_EQ(types->at(1).name, "Cards");
       }},
      {"share task", "GET", "/api/v1/share/task", nullptr, nullptr,
       [&](CoinmereTest&) { EXPECT_EQ(A(api->GetGameSettleInfo())->taskList.at(0).details.at(0).target, 3); }},
      {"bind share", "POST", "/api/v1/share/invited", {{"shareCode", "MIRA42"}}, nullptr,
       [&](CoinmereTest&) { EXPECT_EQ(A(api->BindShareId("MIRA42", true)), std::pair(1, 0)); }},
      {"remove invitee", "POST", "/api/v1/share/removeInvitee", {{"inviteeId", 3003}}, nullptr,
       [&](CoinmereTest&) { EXPECT_EQ(A(api->RemoveInvitedUser(3003))->inviteCount, 1); }},
      {"claim share", "POST", "/api/v1/share/claim", {{"inviteeId", 3003}, {"sequence", 1}}, nullptr,
       [&](CoinmereTest&) { EXPECT_EQ(A(api->ClaimShareReward(3003, 1))->rewards.at(0).amount, 2); }},
      {"invited status", "GET", "/api/v1/share/invitedStatus", nullptr, nullptr,
       [&](CoinmereTest&) { EXPECT_EQ(A(api->GetInvitedStatus()), 2); }},
      {"task", "GET", "/api/v1/task", nullptr, {{"code", "daily"}},
       [&](CoinmereTest&) { EXPECT_EQ(A(api->GetBingoActivityContent("daily", true))->extra.at("tier"), 2); }},
      {"claim task", "POST", "/api/v1/task", {{"code", "daily"}, {"goDouble", true}}, nullptr,
       [&](CoinmereTest&) { EXPECT_EQ(A(api->ClaimBingoActivityReward("daily", true))->rewardId, 70001); }},
      {"double task", "POST", "/api/v1/task/double", {{"rewardId", 70001}, {"type", 2}}, nullptr,
       [&](CoinmereTest&) { EXPECT_EQ(A(api->DoubleBingoActivityReward(70001, 2))->rewardId, 70002); }},
      {"overtime reward", "GET", "/api/v1/activity/overtime_reward", nullptr, nullptr,
       [&](CoinmereTest&) { EXPECT_EQ(A(api->GetOverTimeReward(0))->at(0).type, 102); }},
      {"operation activity", "GET", "/api/v2/activity", nullptr, nullptr,
       [&](CoinmereTest&) {
         auto activity = A(api->GetOperationActivity());
         ASSERT_TRUE(activity);
         EXPECT_EQ(activity->activities.at(0).tasks.at(0).goodsId, -1);
         EXPECT_EQ(activity->goodsMap.at("g1").picture_number, 1);
       }},
      {"activity task", "GET", "/api/v1/activity/task", nullptr, {{"code", "week-1"}},
       [&](CoinmereTest&) { EXPECT_EQ(A(api->GetActivityTaskContent("week-1", false))->tasks.at(0).starReward, 3); }},
      {"claim activity", "POST", "/api/v1/activity/task", {{"activityCode", "week-1"}, {"sequence", 1}}, nullptr,
       [&](CoinmereTest&) { EXPECT_EQ(A(api->ClaimActivityReward("week-1", 1))->rewardId, 70003); }},
      {"week activity", "GET", "/api/v1/activity/task/week", nullptr, nullptr,
       [&](CoinmereTest&) { EXPECT_EQ(A(api->GetWeekActivityContent())->weekActivities.at(0).totalCashNum, 8); }},
      {"bind week", "POST", "/api/v1/activity/task/bind", {{"activityCode", "week-1"}}, nullptr,
       [&](CoinmereTest&) { EXPECT_EQ(A(api->BindWeekTask("week-1"))->tasks.size(), 2u); }},
      {"raffle", "GET", "/api/v1/raffle/current", nullptr, nullptr,
       [&](CoinmereTest&) {
         auto [code, info] = A(api->GetCurrentRaffleInfo(false));
         EXPECT_EQ(code, 0);
         EXPECT_THAT(info->userTotalRaffleTicketNumbers, ElementsAre("A1", "A2"));
       }},
      {"bet", "POST", "/api/v1/raffle/bet", {{"raffleId", 31}, {"raffleTicketNumber", 2}}, nullptr,
       [&](CoinmereTest&) { EXPECT_THAT(*A(api->BetCurrentRaffle(31, 2)), ElementsAre("B7", "B8")); }},
      {"raffle rank", "GET", "/api/v1/raffle/rank", nullptr, {{"raffleId", 31}},
       [&](CoinmereTest&) { EXPECT_EQ(A(api->BetRankRequest(31))->selfRank.rank, 5); }},
      {"ad bets left", "GET", "/api/v1/raffle/adBetLeft", nullptr, nullptr,
       [&](CoinmereTest&) { EXPECT_EQ(A(api->GetAdBetLeft(true)), 3); }},
      {"ad bet", "POST", "/api/v1/raffle/adBet", {{"raffleId", 31}}, nullptr,
       [&](CoinmereTest&) { EXPECT_EQ(A(api->BetCurrentRaffleWithAd(31)), "C9"); }},
      {"raffle history first page", "GET", "/api/v1/raffle/history", nullptr, {{"limit", 10}},
       [&](CoinmereTest&) {
         auto history = A(api->RaffleHistory(false, 10, -1));
         ASSERT_TRUE(history);
         EXPECT_EQ(history->at(0).starTime, 1767000000000) << "read from \"starTime\", not \"startTime\"";
         EXPECT_EQ(history->at(0).rankRecords.at(0).userinfo.showId, 2002);
       }},
      {"raffle history cursor 0", "GET", "/api/v1/raffle/history", nullptr, {{"cursor", 0}, {"limit", 10}},
       [&](CoinmereTest&) { EXPECT_TRUE(A(api->RaffleHistory(true, 10, 0))); }},
      {"raffle result", "GET", "/api/v1/raffle/result", nullptr, nullptr,
       [&](CoinmereTest&) { EXPECT_EQ(A(api->GetRaffleResult())->consolationPrize.size(), 1u); }},
      {"raffle prize", "POST", "/api/v1/raffle/acceptPrize", {{"raffleId", 30}}, nullptr,
       [&](CoinmereTest&) { EXPECT_EQ(A(api->ClaimRafflePrzie(30))->at(0).amount, 50); }},
      {"spin info", "GET", "/api/v1/spin", nullptr, nullptr,
       [&](CoinmereTest&) { EXPECT_EQ(A(api->GetLuckySpinInfo(true))->award.at(1).cash, 0.5); }},
      {"spin", "POST", "/api/v1/spin", {{"type", 1}}, nullptr,
       [&](CoinmereTest&) { EXPECT_EQ(A(api->StartLuckySpin(1))->at(0).raffleTicket, 2); }},
  };
  for (const Endpoint& endpoint : endpoints) {
    SCOPED_TRACE(endpoint.name);
    const size_t before = server_->ReceivedCount();
    endpoint.call(*this);
    ASSERT_EQ(server_->ReceivedCount(), before + 1);
    const backend::ReceivedRequest seen = Last();
    EXPECT_EQ(seen.status, 200) << "the stand-in refused the request";
    EXPECT_EQ(seen.method, endpoint.method);
    EXPECT_EQ(PathOf(seen), std::string(kPrefix) + endpoint.path);
    std::vector<std::string> keys{"api_key", "device"};
    if (!endpoint.conditions.is_null()) keys.push_back("conditions");
    keys.push_back("timestamp");
    EXPECT_THAT(QueryKeys(seen), ElementsAreArray(keys));
    EXPECT_EQ(BodyOf(seen), endpoint.body);
    if (!endpoint.conditions.is_null()) {
      EXPECT_EQ(DecipherQuery(*Query(seen, "conditions"), Key()), endpoint.conditions);
    }
    EXPECT_TRUE(Header(seen, "Authorization"));
    // The login stored its token; every later request of the server carries it.
    EXPECT_EQ(Header(seen, "X-Auth-Token"), std::string(endpoint.path) == "/api/v1/user/login"
                                                ? std::nullopt
                                                : std::optional<std::string>("cm-token-1"));
  }
  EXPECT_TRUE(errorReports.empty());
  EXPECT_TRUE(toasts.empty());
}

TEST_F(CoinmereTest, FireAndForgetCallsSendTheirBodiesAndKeepTheLastReply) {
  EXPECT_FALSE(api->LastResponse());
  api->SendFirebaseToken("fcm-1");
  ASSERT_TRUE(PumpUntil([&] { return api->LastResponse().has_value(); }));
  EXPECT_EQ(BodyOf(Last()), (engine::Json{{"firebaseToken", "fcm-1"}}));
  EXPECT_TRUE(api->LastResponse()->bOk());

  Statistic::StatisticWebApi statistics(GameRow(kCoinmereRow));
  const size_t before = server_->ReceivedCount();
  const std::int64_t deviceNow = engine::WallClock::NowUtc();
  statistics.UploadShowAd(3);
  ASSERT_TRUE(PumpUntil([&] { return statistics.LastResponse().has_value(); }));
  ASSERT_EQ(server_->ReceivedCount(), before + 1);
  const engine::Json body = BodyOf(Last());
  EXPECT_EQ(PathOf(Last()), "/coinmere/api/v1/ad");
  EXPECT_EQ(body["counts"], (engine::Json::array({{{"type", 3}, {"count", 1}}})));
  EXPECT_GT(body["timestamp"].get<std::int64_t>(), deviceNow) << "the device clock at the call";
}

TEST_F(CoinmereTest, EnvelopeTurnsEachKindOfReplyIntoItsCodeReportAndReLogin) {
  struct Case {
    const char* reply;
    backend::FaultMode fault;
    int code;
    bool data;
    int reLogins;  // from the envelope and, for 2002, once more from the login
    int errorCallbacks;
    const char* report;  // "" when nothing is reported
  };
  const Case cases[] = {
      {"token-expired", backend::FaultMode::None, 2002, true, 2, 0, "2002"},
      {"token-failed", backend::FaultMode::None, 2001, true, 1, 1, "2001"},
      {"unauthorized", backend::FaultMode::None, 2002, false, 2, 0, "2002"},
      {"bad-gateway", backend::FaultMode::None, 1000, false, 0, 1, "1000"},
      {"no-code", backend::FaultMode::None, 0, false, 0, 1, ""},
      {"device-limit", backend::FaultMode::None, 2004, true, 0, 1, "2004"},
      {"ok", backend::FaultMode::Garbage, 1000, false, 0, 1, "1000"},
      {"ok", backend::FaultMode::Drop, 40000, false, 0, 1, "40000,a:0_"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.reply) + (c.fault == backend::FaultMode::None ? "" : " with a fault"));
    reLogins = 0;
    errorReports.clear();
    Next("/api/v1/user/login", c.reply);
    if (c.fault != backend::FaultMode::None) server_->SetFault("/coinmere/api/v1/user/login", {c.fault, 0, 1});
    std::vector<int> errors;
    auto login = Await(api->Login("acc", 0, "", "", [&](int code) { errors.push_back(code); }, false));
    EXPECT_FALSE(login);
    ASSERT_TRUE(api->LastResponse());
    EXPECT_EQ(api->LastResponse()->error_code, c.code);
    EXPECT_EQ(api->LastResponse()->data.has_value(), c.data);
    EXPECT_FALSE(api->LastResponse()->bOk());
    EXPECT_EQ(reLogins, c.reLogins);
    EXPECT_EQ(errors.size(), static_cast<size_t>(c.errorCallbacks));
    if (std::string(c.report).empty()) {
      EXPECT_TRUE(errorReports.empty());
    } else {
      ASSERT_EQ(errorReports.size(), 1u);
      EXPECT_EQ(errorReports[0].first, "Bingo_-api-v1-user-login");
      EXPECT_EQ(errorReports[0].second.rfind(c.report, 0), 0u) << errorReports[0].second;
    }
  }
  EXPECT_TRUE(Await(api->GetUserGameData(1))) << "the faults were used up";
  EXPECT_TRUE(Await(api->SendRaffleSwitch(true)));
  Next("/api/v1/user/raffleSwitch", "frozen");
  EXPECT_FALSE(Await(api->SendRaffleSwitch(true)));
}

TEST_F(CoinmereTest, TimedOutCallsAnswerTheirFailureValues) {
  server_->SetFault("", {backend::FaultMode::None, 1500, -1});
  auto reward = Await(api->GetOverTimeReward(0.5f));
  EXPECT_FALSE(reward);
  ASSERT_TRUE(api->LastResponse());
  EXPECT_EQ(api->LastResponse()->error_code, 40000);
  ASSERT_FALSE(errorReports.empty());
  EXPECT_EQ(errorReports.back().second.rfind("40000,a:2_", 0), 0u) << errorReports.back().second;
  server_->SetFault("", {});
}

TEST_F(CoinmereTest, FailuresAnswerEachCallsOwnFailureValue) {
  Next("/api/v1/game/match", "refused");
  EXPECT_EQ(Await(api->MatchGame(7, std::nullopt, {})).second, GameErrorCode::MATCH_FAILED);
  EXPECT_EQ(BodyOf(Last()), (engine::Json{{"gameId", 7}, {"extra", engine::Json::object()}})) << "no playId member";
  Next("/api/v1/game/submit", "duplicate");
  EXPECT_EQ(Await(api->SubmitGame(1, 1, {}, -0.5f)).second, GameErrorCode::DUPLICATE_SUBMIT);
  EXPECT_EQ(BodyOf(Last())["playDuration"], 0);
  Next("/api/v1/exchange", "lack-fee");
  EXPECT_EQ(Await(api->ExchangeGoods(3)), std::pair(false, 3003));
  Next("/api/v1/redeem/goods", "withdraw-limit");
  EXPECT_EQ(Await(api->RedeemGoods(1, "", 0, "", "", "", "")).first, GameErrorCode::WITHDRAW_LIMIT);
  Next("/api/v1/game", "no-sessions");
  EXPECT_EQ(Await(api->GetGameList(false, false)).first, 1);
  Next("/api/v1/raffle/current", "none");
  EXPECT_EQ(Await(api->GetCurrentRaffleInfo(false)).first, -1);
  Next("/api/v1/raffle/history", "no-list");
  EXPECT_THAT(Await(api->RaffleHistory(false, 5, -1)), ::testing::Optional(::testing::IsEmpty()));
  Next("/api/v1/raffle/adBet", "not-text");
  EXPECT_FALSE(Await(api->BetCurrentRaffleWithAd(1)));

  std::vector<int> errors;
  Next("/api/v1/game/rank", "bad-param");
  EXPECT_FALSE(Await(api->GetRankRecord(3, [&](int code) { errors.push_back(code); })));
  Next("/api/v1/game/rank/claim", "result-7");
  EXPECT_FALSE(Await(api->GetRankPrize(3, [&](int code) { errors.push_back(code); })));
  EXPECT_THAT(errors, ElementsAre(1001, 7));

  server_->SetFault("/coinmere/api/v1/game/types", {backend::FaultMode::Drop, 0, 1});
  EXPECT_EQ(Await(api->GetOnlineGameList(false)).first, 40000);
}

TEST_F(CoinmereTest, MatchContentFollowsTheSubGameKind) {
  struct Case {
    const char* reply;
    size_t alternative;  // index in GameAddition
    bool content;
  };
  const Case cases[] = {{"kind-2", 0, true}, {"kind-6", 4, true}, {"kind-7", 0, true}, {"no-content", 0, false}};
  for (const Case& c : cases) {
    Next("/api/v1/game/match", c.reply);
    auto [match, code] = Await(api->MatchGame(7, 1, {}));
    ASSERT_TRUE(match) << c.reply;
    EXPECT_EQ(match->gameAddition.index(), c.alternative) << c.reply;
    EXPECT_EQ(match->gameContent.has_value(), c.content) << c.reply;
  }
}

TEST_F(CoinmereTest, ClaimRefusalsShowTheErrorToastAfterTheEnvelope) {
  Next("/api/v1/share/invited", "nickname-dup");
  EXPECT_EQ(Await(api->BindShareId("X", true)), std::pair(-1, 2005));
  Next("/api/v1/share/invited", "nickname-dup");
  EXPECT_EQ(Await(api->BindShareId("X", false)), std::pair(-1, 2005));
  server_->SetFault("/coinmere/api/v1/share/claim", {backend::FaultMode::Drop, 0, 1});
  EXPECT_FALSE(Await(api->ClaimShareReward(1, 1)));
  Next("/api/v1/task", "overdue");
  EXPECT_FALSE(Await(api->ClaimBingoActivityReward("daily", false)));
  EXPECT_THAT(toasts, ElementsAre("Error Code:2005", "Error Code:40000", "Error Code:5001"));
  EXPECT_EQ(errorReports.size(), 4u) << "each refusal was reported as well";
}

TEST_F(CoinmereTest, FirstUserRecordOfEachClientSetsTheClockOnce) {
  Next("/api/v1/user", "epoch");
  ASSERT_TRUE(Await(api->GetUserInfo(nullptr, false)));
  // 1970-01-01 00:00 UTC at the tests' zone, UTC+8.
  const std::int64_t epochLocal = 8 * 3600 * 1000;
  EXPECT_NEAR(static_cast<double>(TimeMgr::Instance().NowTime().millis), epochLocal, 60000);
  ASSERT_TRUE(Await(api->GetUserInfo(nullptr, false)));
  EXPECT_NEAR(static_cast<double>(TimeMgr::Instance().NowTime().millis), epochLocal, 60000) << "synced once";

  InviteWebApi second(GameRow(kCoinmereRow));
  ASSERT_TRUE(Await(second.GetUserInfo(nullptr, false)));
  EXPECT_NEAR(static_cast<double>(TimeMgr::Instance().NowTime().millis),
              static_cast<double>(engine::WallClock::UtcToLocal(1767225600000)), 60000);

  std::vector<int> errors;
  Next("/api/v1/user", "token-failed");
  EXPECT_FALSE(Await(second.GetUserInfo([&](int code) { errors.push_back(code); }, false)));
  EXPECT_THAT(errors, ElementsAre(2001));
  EXPECT_EQ(reLogins, 1);
}

TEST_F(CoinmereTest, StoredTokenAndUserRecord) {
  Store::NetLayerPrefs& prefs = Store::NetLayerPrefs::Instance();
  prefs.SetGameTokenText(R"({"accessToken":"other-server","expiresAt":1})");
  Await(api->GetInvitedStatus());
  EXPECT_FALSE(Header(Last(), "X-Auth-Token")) << "another server's record carries no token";
  ASSERT_TRUE(Await(api->Login("acc", 0, "", "", nullptr, false)));
  ASSERT_TRUE(prefs.CurrentGameToken());
  EXPECT_EQ(prefs.CurrentGameToken()->tokenExpireAt, 1767312000000);
  Statistic::StatisticWebApi other(GameRow(kCoinmereRow));
  other.UploadShowAd(1);
  ASSERT_TRUE(PumpUntil([&] { return other.LastResponse().has_value(); }));
  EXPECT_EQ(Header(Last(), "X-Auth-Token"), "cm-token-1");
  for (const std::string& line : LogLines()) {
    EXPECT_EQ(line.find("cm-token-1"), std::string::npos) << line;
    EXPECT_EQ(line.find('?'), std::string::npos) << line;
  }

  EXPECT_EQ(StoredUserInfo().showId, 0) << "nothing stored reads as a fresh record";
  GameUserInfo user;
  user.showId = 1001;
  user.assets = {VcoinAsset{0, 2.5}};
  SetStoredUserInfo(user);
  EXPECT_EQ(StoredUserInfo().assets.at(0).amount, 2.5);
  EXPECT_EQ(prefs.GetString(Store::NetLayerPrefs::kUserInfo, ""), engine::ToJsonText(user));
}

}  // namespace
}  // namespace NetLayer::test
