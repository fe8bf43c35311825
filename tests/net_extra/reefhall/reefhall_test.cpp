// The Reefhall client against the stand-in: every endpoint's request as received, with its body
// signed as sent, the record made of each reply, the envelope's codes and the re-login handler.
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/core/time_mgr.h"
#include "net/core/net_layer_prefs.h"
#include "net_extra/reefhall/reefhall_web_api.h"
#include "tests/net_extra/extra_fixture.h"

namespace NetLayer::test {
namespace {

using ::testing::ElementsAre;
using namespace NetLayer::Reefhall;

constexpr int kReefhallRow = 8;

class ReefhallTest : public ExtraTest {
 protected:
  void SetUp() override {
    ExtraTest::SetUp();
    RecordErrorReports();
    api = std::make_shared<GameWebApi>(GameRow(kReefhallRow));
    api->onReLogin = [this](int code) { reLogins.push_back(code); };
  }
  void Next(const std::string& path, const std::string& reply) { server_->SetFixtureReply("/reefhall" + path, reply, 1); }
  /// Runs frames until the stand-in has answered one more request.
  void AwaitOneMore(size_t before) { ASSERT_TRUE(PumpUntil([&] { return server_->ReceivedCount() > before; })); }

  std::shared_ptr<GameWebApi> api;
  std::vector<int> reLogins;
};

struct Endpoint {
  const char* name;
  const char* method;
  const char* path;
  engine::Json body;
  std::function<void()> call;
};

TEST_F(ReefhallTest, EveryEndpointSendsItsSignedRequestAndReadsItsReply) {
  auto A = [this](auto promise) { return Await(std::move(promise)); };
  auto fireAndForget = [this](const std::function<void()>& send) {
    const size_t before = server_->ReceivedCount();
    send();
    AwaitOneMore(before);
  };
  const std::vector<Endpoint> endpoints = {
      {"login", "POST", "/api/v1/user/authorize", {{"accountToken", "acc-9"}},
       [&] {
         auto login = A(api->Login("acc-9", nullptr));
         ASSERT_TRUE(login);
         EXPECT_EQ(login->accessToken.accessToken, "rh-token-1");
         EXPECT_EQ(login->GetUserInfo().nickName, "Lio");
       }},
      {"user", "GET", "/api/v1/user", nullptr,
       [&] {
         auto user = A(api->GetUserInfo(nullptr, false));
         ASSERT_TRUE(user);
         EXPECT_EQ(user->props.at(0).type, PropType::Airplane);
         EXPECT_TRUE(user->decorations.at(0).state);
       }},
      {"firebase token", "POST", "/api/v1/user/firebasetoken", {{"firebaseToken", "fcm-2"}},
       [&] { fireAndForget([&] { api->SendFirebaseToken("fcm-2"); }); }},
      {"update user", "POST", "/api/v1/user", {{"nickName", "Lio Reef"}, {"gender", 2}, {"avatar", "r.png"}, {"email", ""}},
       [&] {
         GameUserInfo info;
         info.nickName = "Lio Reef";
         info.gender = 2;
         info.avatar = "r.png";
         info.level = 99;
         EXPECT_EQ(A(api->UpdateUserInfo(info))->avatar, "r.png");
       }},
      {"games", "GET", "/api/v1/games", nullptr,
       [&] { EXPECT_EQ(A(api->GetGameInfoList())->at(0).extra.treasureBoxId, 8); }},
      {"open box", "POST", "/api/v1/gameTreasureBox/open", {{"playId", 61}, {"type", 1}},
       [&] {
         auto awards = A(api->RequestOpenBox(61, 1));
         ASSERT_TRUE(awards);
         EXPECT_EQ(awards->at(0).vcoin, -1) << "a missing member keeps its default";
         EXPECT_EQ(awards->at(1).amount, 50);
       }},
      {"decoration", "POST", "/api/v1/user/increaseDecoration", {{"type", 3}, {"amount", 1}, {"state", true}, {"playId", 61}},
       [&] { EXPECT_TRUE(A(api->UpdateDecoration(3, 1, true, 61))); }},
      {"matching", "POST", "/api/v1/games/matching", {{"gameId", 21}},
       [&] { EXPECT_EQ(A(api->MatchBingoGame(21)), 8589934593LL); }},
      {"cancel matching", "POST", "/api/v1/games/cancelMatching", {{"playId", 61}},
       [&] { fireAndForget([&] { api->SendCancelMatching(61); }); }},
      {"content", "POST", "/api/v1/games/content", {{"playId", 61}},
       [&] {
         auto content = A(api->GetGameContent(61));
         ASSERT_TRUE(content);
         EXPECT_EQ(content->playId, 61);
         EXPECT_EQ(content->roomId, 4294967297LL);
         EXPECT_THAT(content->gameContent.bingoCards.at(1).at(0), ElementsAre(5, 20, 35));
       }},
      {"recent bingo", "POST", "/api/v1/games/test/recent_bingo", {{"roomId", 4294967297LL}},
       [&] {
         auto info = A(api->RequestBingoGameInfo(4294967297LL));
         ASSERT_TRUE(info && info->bingoPlayer);
         EXPECT_EQ(info->bingoLeftNumber, 3);
         EXPECT_EQ(info->bingoPlayer->country, "PH");
       }},
      {"shop", "GET", "/api/v1/goods", nullptr,
       [&] { EXPECT_EQ(A(api->RequestShopList())->at(0).goodsDetail.props.at(0).amount, 3); }},
      {"result", "POST", "/api/v1/games/record", {{"playId", 61}, {"opt", "[1,2]"}},
       [&] {
         auto result = A(api->RequestGameResult(61, "[1,2]"));
         ASSERT_TRUE(result);
         EXPECT_THAT(result->gameBingoRecords, ElementsAre(1, 3));
         EXPECT_TRUE(result->rankAwards.empty());
       }},
      {"playing bingo", "POST", "/api/v1/games/playingBingo", {{"roomId", 9}},
       [&] { fireAndForget([&] { api->SubmitBingo(9); }); }},
      {"level box", "GET", "/api/v1/gameTreasureBox/level", nullptr,
       [&] { EXPECT_EQ(A(api->GetLevelTreasureBox(true))->propsList.at(0).type, PropType::DaubOnce); }},
      {"level up box", "POST", "/api/v1/gameTreasureBox/levelup", nullptr,
       [&] {
         auto box = A(api->OpenLevelTreasureBox());
         ASSERT_TRUE(box);
         EXPECT_TRUE(box->propsList.empty()) << "no \"propsList\" answers an empty list";
       }},
  };
  for (const Endpoint& endpoint : endpoints) {
    SCOPED_TRACE(endpoint.name);
    const size_t before = server_->ReceivedCount();
    endpoint.call();
    ASSERT_EQ(server_->ReceivedCount(), before + 1);
    const backend::ReceivedRequest seen = Last();
    EXPECT_EQ(seen.status, 200) << "the stand-in refused the body form or signature";
    EXPECT_EQ(seen.method, endpoint.method);
    EXPECT_EQ(PathOf(seen), std::string("/reefhall") + endpoint.path);
    EXPECT_THAT(QueryKeys(seen), ElementsAre("api_key", "device", "timestamp"));
    EXPECT_EQ(BodyOf(seen), endpoint.body);
    EXPECT_TRUE(Header(seen, "X-Signature"));
    EXPECT_EQ(Header(seen, "X-Auth-Token"), std::string(endpoint.name) == "login"
                                                ? std::nullopt
                                                : std::optional<std::string>("rh-token-1"));
  }
  EXPECT_EQ(Store::NetLayerPrefs::Instance().GameTokenText(), R"({"accessToken":"rh-token-1","expiresAt":1767312000000})");
  EXPECT_TRUE(errorReports.empty());
  EXPECT_TRUE(reLogins.empty());
}

TEST_F(ReefhallTest, EnvelopeCodesReachTheHandlerTheReportAndTheCallersFailure) {
  struct Case {
    const char* reply;
    std::vector<int> reLogins;  // a 2002 to the login reaches the handler twice
    std::vector<int> errors;
    const char* report;
  };
  const Case cases[] = {
      {"token-expired", {2002, 2002}, {}, "2002"},
      {"server-error", {2002, 2002}, {}, "2002"},
      {"garbled-error", {}, {1000}, "1000"},
      {"created", {}, {0}, ""},
      {"missing-token", {}, {1001}, "1001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    reLogins.clear();
    errorReports.clear();
    Next("/api/v1/user/authorize", c.reply);
    std::vector<int> errors;
    EXPECT_FALSE(Await(api->Login("acc", [&](int code) { errors.push_back(code); })));
    EXPECT_EQ(reLogins, c.reLogins);
    EXPECT_EQ(errors, c.errors);
    if (std::string(c.report).empty()) {
      EXPECT_TRUE(errorReports.empty());
    } else {
      ASSERT_EQ(errorReports.size(), 1u);
      EXPECT_EQ(errorReports[0], std::pair(std::string("Bingo_-api-v1-user-authorize"), std::string(c.report)));
    }
  }
  EXPECT_EQ(Store::NetLayerPrefs::Instance().GameTokenText(), "") << "no failure stores a token";

  // The user call answers the error callback for every failure but the two re-login codes.
  std::vector<bool> userErrors;
  auto onError = [&](bool value) { userErrors.push_back(value); };
  Next("/api/v1/user", "token-failed");
  EXPECT_FALSE(Await(api->GetUserInfo(onError, false)));
  Next("/api/v1/user", "game-missing");
  EXPECT_FALSE(Await(api->GetUserInfo(onError, false)));
  server_->SetFault("/reefhall/api/v1/user", {backend::FaultMode::Garbage, 0, 1});
  EXPECT_FALSE(Await(api->GetUserInfo(onError, false)));
  EXPECT_THAT(userErrors, ElementsAre(false, false));
  EXPECT_EQ(reLogins, std::vector<int>{2001});

  api->onReLogin = nullptr;
  Next("/api/v1/user", "token-failed");
  EXPECT_FALSE(Await(api->GetUserInfo(nullptr, false))) << "no handler changes nothing else";
}

TEST_F(ReefhallTest, FailurePathsAndOptionalMembers) {
  Next("/api/v1/games", "no-games");
  EXPECT_FALSE(Await(api->GetGameInfoList()));
  Next("/api/v1/user/increaseDecoration", "lack-fee");
  EXPECT_FALSE(Await(api->UpdateDecoration(1, 1, false, 1)));
  Next("/api/v1/games/content", "match-failed");
  EXPECT_FALSE(Await(api->GetGameContent(1)));
  Next("/api/v1/games/test/recent_bingo", "no-player");
  auto info = Await(api->RequestBingoGameInfo(1));
  ASSERT_TRUE(info);
  EXPECT_FALSE(info->bingoPlayer);
  Next("/api/v1/games/record", "duplicate");
  EXPECT_FALSE(Await(api->RequestGameResult(1, "")));
  Next("/api/v1/gameTreasureBox/level", "no-props");
  EXPECT_FALSE(Await(api->GetLevelTreasureBox(false))) << "only the level-up box tolerates a missing list";
  server_->SetFault("/reefhall/api/v1/games/matching", {backend::FaultMode::Drop, 0, 1});
  EXPECT_FALSE(Await(api->MatchBingoGame(1)));
  ASSERT_FALSE(errorReports.empty());
  EXPECT_EQ(errorReports.back().second.rfind("40000,a:0_", 0), 0u) << errorReports.back().second;
}

TEST_F(ReefhallTest, EachClientSetsTheClockOnItsFirstUserRecord) {
  ASSERT_TRUE(Await(api->GetUserInfo(nullptr, true)));
  const std::int64_t synced = engine::WallClock::UtcToLocal(1767225600000);
  EXPECT_NEAR(static_cast<double>(TimeMgr::Instance().NowTime().millis), static_cast<double>(synced), 60000);
  TimeMgr::Instance().SyncTime(DateTime{0});
  ASSERT_TRUE(Await(api->GetUserInfo(nullptr, true)));
  EXPECT_LT(TimeMgr::Instance().NowTime().millis, 3600 * 1000) << "the second record left the clock alone";
  GameWebApi second(GameRow(kReefhallRow));
  ASSERT_TRUE(Await(second.GetUserInfo(nullptr, false)));
  EXPECT_NEAR(static_cast<double>(TimeMgr::Instance().NowTime().millis), static_cast<double>(synced), 60000);
}

}  // namespace
}  // namespace NetLayer::test
