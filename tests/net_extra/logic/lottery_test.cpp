// The lottery client against the stand-in: every call's request (own queries before the base
// query, conditions and bodies as deciphered), its success test and failure answer, the hand-over
// between registering and reading the user, the reports and the retry question.
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "net_extra/logic/lottery_web_api.h"
#include "tests/net_extra/extra_fixture.h"

namespace NetLayer::test {
namespace {

using ::testing::_;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::Return;
using namespace NetLayer::Logic;

// Runs a lottery client against the loopback server, first call by call and then through the cases
// where calls fail. A request is read back from the server's record: its query keys in order, its
// body, and the enciphered query values opened with the row's own key. Many answers pair a code
// with data, and the calls differ in which code they count as success. The face supplies the user
// id, collects error reports and answers the retry question, so a test changes those through the
// mock.
constexpr int kLotteryRow = 9;

class LotteryTest : public ExtraTest {
 protected:
  void SetUp() override {
    ExtraTest::SetUp();
    RecordErrorReports();
    ON_CALL(*face, GetUserId()).WillByDefault(Return("user-77"));
    // A default RetryResult declines, so a transport failure ends the call instead of leaving it
    // waiting for an answer.
    ON_CALL(*face, OpenInterrupt(_)).WillByDefault(Return(engine::Promise<RetryResult>::Resolved({})));
    api = std::make_shared<LotteryWebApi>(GameRow(kLotteryRow));
  }
  // Arms one reply only; the path then returns to its usual one.
  void Next(const std::string& path, const std::string& reply) { server_->SetFixtureReply("/lottery" + path, reply, 1); }
  // Derives the key from the same row the client is built with, so the tests can open its device,
  // token and conditions values.
  engine::Bytes Key() { return HttpUtils::getDESKeyToBytes(GameRow(kLotteryRow)->desKey); }

  std::shared_ptr<LotteryWebApi> api;
};

struct Call {
  const char* name;
  const char* method;
  const char* path;
  std::vector<std::string> ownQuery;  // before the base query
  engine::Json body;
  // Null means the conditions key has to be missing from the query, not merely empty.
  engine::Json conditions;
  std::function<void()> call;
};

TEST_F(LotteryTest, EveryCallSendsItsSignedRequestAndReadsItsReply) {
  auto A = [this](auto promise) { return Await(std::move(promise)); };
  UploadGameRecord games;
  games.items = {GameRecord{1, "880"}};
  UploadVortellRecord revenue;
  // The flag picks the field name: true becomes video_advertisement_value and false
  // interstitial_value, as the revenue row expects.
  revenue.items = {VortellRecordData(true, 0.02), VortellRecordData(false, 0.5)};
  RedeemForm form;
  form.goods_id = 9;
  form.pay_account = "ana@example.com";
  // Each lambda checks the answer while the remaining columns describe the request, which the loop
  // checks once the call has ended.
  const std::vector<Call> calls = {
      {"sync", "POST", "/api/v3/user/sync", {}, nullptr, nullptr,
       [&] {
         UserAnswer answer = A(api->UserSync());
         EXPECT_EQ(answer.code, 10000);
         EXPECT_TRUE(answer.isNew);
         EXPECT_EQ(answer.timestamp, 1767225600000);
         EXPECT_EQ(answer.user->asset.at("1003"), "40");
       }},
      {"user", "GET", "/api/v3/user", {}, nullptr, nullptr,
       [&] {
         UserAnswer answer = A(api->GetUserInfo());
         EXPECT_FALSE(answer.isNew);
         EXPECT_EQ(answer.timestamp, 1767225600001) << "a timestamp given as digits";
       }},
      {"activities", "GET", "/api/v3/lottery", {}, nullptr, nullptr,
       [&] {
         auto [code, list] = A(api->GetLotteryActivity(false));
         EXPECT_EQ(code, 10000);
         EXPECT_EQ(list->at(0).ToString(),
                   "id 1 name Daily wheel sequence 0 max_lottery_count_per_day 3 max_lottery_count 0 "
                   "lottery_count_per_day 0 lottery_count 1");
       }},
      {"draw", "POST", "/api/v3/lottery", {}, nullptr, {{"lottery_ids", {"1", "22"}}},
       [&] {
         // The ids go out as strings in conditions, and 10003 is the code of a winning draw, the
         // one code that counts as success here.
         auto [code, result] = A(api->StartLotteryById({1, 22}, true));
         EXPECT_EQ(code, 10003);
         EXPECT_EQ(result->play_id, 77000000001LL);
       }},
      {"claim", "POST", "/api/v3/claim", {}, nullptr, {{"play_id", 77000000001LL}},
       [&] { EXPECT_EQ(A(api->ClaimLotteryById(77000000001LL, false)).second->asset.at("1001"), "3.00"); }},
      {"asset by int", "POST", "/api/v3/user/asset", {}, {{"asset_type", 1002}, {"value", "20"}}, nullptr,
       [&] { EXPECT_EQ(A(api->UpdateUserAsset(LotteryAssetType::POINT, 20, false)).second->asset.at("1002"), "120"); }},
      {"asset by double", "POST", "/api/v3/user/asset", {}, {{"asset_type", 1001}, {"value", "0.25"}}, nullptr,
       [&] { EXPECT_TRUE(A(api->UpdateUserAsset(LotteryAssetType::CASH, 0.25, false)).second); }},
      {"resources", "POST", "/api/v3/resource", {}, {{"key_prefix", "banners/"}}, nullptr,
       [&] { EXPECT_EQ(A(api->GetResourceInfo("banners/", false)).second->at(0).key, "banners/1"); }},
      {"goods", "GET", "/api/v3/goods", {}, nullptr, nullptr,
       [&] { EXPECT_EQ(A(api->GetProductList(false)).second->at(0).redeem_limit_period, 86400000); }},
      {"redeem", "POST", "/api/v3/redeem", {}, engine::ToJson(form), nullptr,
       [&] { EXPECT_EQ(A(api->GetProductExchange(form, false)).second->queue_number, 12); }},
      {"redeem without form", "POST", "/api/v3/redeem", {}, nullptr, nullptr,
       [&] { EXPECT_TRUE(A(api->GetProductExchange(std::nullopt, false)).second); }},
      {"activities of a user", "GET", "/api/v3/activity", {"token"}, nullptr, nullptr,
       [&] { EXPECT_EQ(A(api->GetLotteryActicity(4001, false)).second->at(0).name, "Friend wheel"); }},
      {"draw for a user", "POST", "/api/v3/activity", {"token"}, nullptr, {{"lottery_ids", {"2"}}},
       [&] { EXPECT_EQ(A(api->StartLotteryById({2}, 4001, false)).second->play_id, 55); }},
      {"claim for a user", "POST", "/api/v3/activity/claim", {"token"}, nullptr, {{"play_id", 55}},
       [&] { EXPECT_EQ(A(api->ClaimLotteryById(55, 4001, false)).second->asset.at("1004"), "2"); }},
      {"detail for a user", "GET", "/api/v3/activity/detail", {"token"}, nullptr, {{"activity_id", 2}},
       [&] { EXPECT_EQ(A(api->GetLotteryDetailById(2, 0)).second->lottery_count_per_day, 2); }},
      {"name and avatar", "POST", "/api/v3/user", {}, {{"avatar", "a.png"}, {"nickname", "Ana"}}, nullptr,
       [&] { EXPECT_TRUE(A(api->ModifyNameAndAvatar("Ana", "a.png"))); }},
      {"nick name", "POST", "/api/v3/user", {}, {{"nickname", "Ana B"}}, nullptr,
       [&] { EXPECT_TRUE(A(api->UpdateUserNickName("Ana B"))); }},
      {"avatar", "POST", "/api/v3/user", {}, {{"avatar", "b.png"}}, nullptr,
       [&] { EXPECT_TRUE(A(api->UpdateUserAvatar("b.png"))); }},
      {"feedback", "POST", "/api/v3/feedback", {},
       {{"type", 2}, {"email", LotteryWebApi::kFeedbackEmail}, {"feedback_content", "slow"}, {"feedback_image", engine::Json::array()}},
       nullptr, [&] { EXPECT_EQ(A(api->Feedback(2, "slow", false)), 10000); }},
      {"login day", "POST", "/api/v3/stat/login", {}, nullptr, nullptr,
       [&] {
         // UploadLoginDay answers without a value, so a flag shows that it ended.
         bool answered = false;
         api->UploadLoginDay(false).Then([&] { answered = true; });
         EXPECT_TRUE(PumpUntil([&] { return answered; }));
       }},
      {"oss", "GET", "/api/v3/oss/sts", {}, nullptr, nullptr,
       [&] { EXPECT_EQ(A(api->GetOSSAuth(false))->bucket, "uploads"); }},
      {"currency", "POST", "/api/v3/currency", {}, nullptr, nullptr,
       [&] {
         LotteryResponse reply = A(api->GetCurrency(false));
         EXPECT_TRUE(reply.bOk());
         EXPECT_EQ((*reply.data)["currency"], "BRL");
       }},
      {"rank upload", "POST", "/api/v3/scarpline/stat", {}, {{"items", {{{"type", 1}, {"value", "880"}}}}}, nullptr,
       [&] { EXPECT_TRUE(A(api->UploadGameToRank(games, false))); }},
      {"rank page", "GET", "/api/v3/scarpline/rank", {"size", "type", "down", "last_pos"}, nullptr, nullptr,
       [&] {
         // A position of 40 is sent as last_pos; the first-page row passes 0 and the key is left
         // out.
         auto rank = A(api->GetRank(3, 40, true, 20, false));
         ASSERT_TRUE(rank);
         EXPECT_EQ(rank->my_rank.rank, 17);
         EXPECT_EQ(Query(Last(), "down"), "True");
       }},
      {"rank first page", "GET", "/api/v3/scarpline/rank", {"size", "type", "down"}, nullptr, nullptr,
       [&] {
         EXPECT_TRUE(A(api->GetRank(3, 0, false, 20, false)));
         EXPECT_EQ(Query(Last(), "down"), "False");
       }},
      {"revenue", "POST", "/api/v3/vortell/stat", {},
       {{"items", {{{"video_advertisement_value", 0.02}}, {{"interstitial_value", 0.5}}}}}, nullptr,
       [&] { EXPECT_TRUE(A(api->UploadVortellData(revenue, false))); }},
      {"wallet bill", "POST", "/api/v3/vortell/wallet/bill", {}, {{"goods_id", 9}}, nullptr,
       [&] { EXPECT_TRUE(A(api->GenerateWalletRecords(9, false))); }},
  };
  for (const Call& c : calls) {
    SCOPED_TRACE(c.name);
    const size_t before = server_->ReceivedCount();
    c.call();
    // One request for each row keeps Last() tied to it; a second one would mean a retry or a
    // hand-over.
    ASSERT_EQ(server_->ReceivedCount(), before + 1);
    const backend::ReceivedRequest seen = Last();
    EXPECT_EQ(seen.status, 200);
    EXPECT_EQ(seen.method, c.method);
    EXPECT_EQ(PathOf(seen), std::string("/lottery") + c.path);
    // Builds the expected key order: the call's own keys, api_key and device, conditions if there
    // are any, and timestamp at the end. The detail row gives token, api_key, device, conditions,
    // timestamp.
    std::vector<std::string> keys = c.ownQuery;
    keys.insert(keys.end(), {"api_key", "device"});
    if (!c.conditions.is_null()) keys.push_back("conditions");
    keys.push_back("timestamp");
    EXPECT_THAT(QueryKeys(seen), ElementsAreArray(keys));
    // BodyOf gives null for an empty body, which is what a null column is compared with.
    EXPECT_EQ(BodyOf(seen), c.body);
    if (!c.conditions.is_null()) {
      // Compares the deciphered JSON, since the value in the query is URL-safe DES text.
      EXPECT_EQ(DecipherQuery(*Query(seen, "conditions"), Key()), c.conditions);
    }
    EXPECT_TRUE(Header(seen, "Authorization"));
  }
  EXPECT_TRUE(errorReports.empty());
}

TEST_F(LotteryTest, TheDeviceRecordAndTheShowIdToken) {
  // Each call in the table above carries the device record; this one is used because it carries a
  // token too.
  Await(api->GetLotteryActicity(0, false));
  std::optional<engine::Json> device = DecipherQuery(*Query(Last(), "device"), Key());
  ASSERT_TRUE(device);
  std::vector<std::string> keys;
  for (const auto& [key, value] : device->items()) keys.push_back(key);
  // ElementsAre fixes the order as well as the names, so a new or moved member of the record fails
  // here.
  EXPECT_THAT(keys, ElementsAre("app_version_number", "channel", "country", "did", "user_type", "lang", "net_type",
                                "phone_model", "system_version_name", "time_zone", "campaign", "dtype"));
  EXPECT_EQ((*device)["did"], "user-77") << "the user id comes from the network face";
  EXPECT_EQ((*device)["channel"], "200");
  // Show id 0 still gives a token: the cipher of the text "0".
  engine::Result<engine::Bytes> token = engine::Base64UrlDecode(*Query(Last(), "token"));
  ASSERT_TRUE(token);
  EXPECT_EQ(engine::ToText(*engine::DesEcbDecrypt(*token, Key())), "0");
}

TEST_F(LotteryTest, RegisteringAndReadingTheUserHandOverOnce) {
  // Told that the user exists, the client goes on to read it, and the answer comes from that
  // second request.
  Next("/api/v3/user/sync", "exists");
  UserAnswer existing = Await(api->UserSync());
  EXPECT_EQ(existing.code, 10000);
  EXPECT_FALSE(existing.isNew);
  EXPECT_EQ(existing.user->nick_name, "Ana");

  // The other way round: without a user, the read turns into a registration, and the answer counts
  // as new.
  Next("/api/v3/user", "no-user");
  UserAnswer fresh = Await(api->GetUserInfo());
  EXPECT_TRUE(fresh.isNew) << "registered by this exchange";

  // A server that keeps handing over is asked once each way, not for ever.
  server_->SetFixtureReply("/lottery/api/v3/user", "no-user", 1);
  // Both sides now point at each other. The read gets 10006, the registration gets 10009, and the
  // client stops there, so two requests go out and the last code is the answer.
  server_->SetFixtureReply("/lottery/api/v3/user/sync", "exists", 1);
  const size_t before = server_->ReceivedCount();
  UserAnswer stuck = Await(api->GetUserInfo());
  EXPECT_EQ(stuck.code, 10009);
  EXPECT_FALSE(stuck.user);
  EXPECT_EQ(server_->ReceivedCount(), before + 2);
  // A hand-over code is reported even when the exchange then succeeds: one report from each of the
  // first two exchanges and two from the stuck one.
  EXPECT_THAT(errorReports, ElementsAre(std::pair(std::string("Lottery_-api-v3-user-sync"), std::string("10009")),
                                        std::pair(std::string("Lottery_-api-v3-user"), std::string("10006")),
                                        std::pair(std::string("Lottery_-api-v3-user"), std::string("10006")),
                                        std::pair(std::string("Lottery_-api-v3-user-sync"), std::string("10009"))));
}

TEST_F(LotteryTest, SuccessTestsCodesAndReports) {
  // The ok reply carries 10000, so the code reads as fine while the data is still withheld.
  Next("/api/v3/lottery", "ok");
  auto draw = Await(api->StartLotteryById({1}, false));
  EXPECT_EQ(draw.first, 10000);
  EXPECT_FALSE(draw.second) << "a draw succeeds only when it won";
  Next("/api/v3/lottery", "no-reward");
  EXPECT_EQ(Await(api->StartLotteryById({1}, false)).first, LotteryErrorCode::NO_REWARD);
  // The rule is swapped for a draw that names a user: the win code that succeeds without one fails
  // here, where 10000 is wanted.
  Next("/api/v3/activity", "win");
  EXPECT_FALSE(Await(api->StartLotteryById({1}, 5, false)).second) << "a user's draw succeeds only on 10000";
  Next("/api/v3/user/asset", "refused-with-http-error");
  // This reply holds 10000 but comes with an HTTP error status, so code and data have to be
  // checked apart.
  auto asset = Await(api->UpdateUserAsset(1, 1, false));
  EXPECT_EQ(asset.first, 10000) << "the asset call tests the code alone";
  EXPECT_FALSE(asset.second) << "an HTTP error reply carries no data";
  // A bad gateway reply is answered with NO_USER, the same 10006 that the no-user reply gives.
  Next("/api/v3/activity", "bad-gateway");
  EXPECT_EQ(Await(api->GetLotteryActicity(5, false)).first, LotteryErrorCode::NO_USER);
  Next("/api/v3/activity/detail", "over-limit");
  EXPECT_EQ(Await(api->GetLotteryDetailById(2, 5)).first, LotteryErrorCode::LOTTERY_TIMES_OVER_THE_LIMIT);
  Next("/api/v3/user", "modify-failed");
  EXPECT_FALSE(Await(api->UpdateUserNickName("x")));
  Next("/api/v3/feedback", "sdk-failed");
  EXPECT_EQ(Await(api->Feedback(1, "", false)), LotteryErrorCode::SDK_LOGIN_FAILED);
  Next("/api/v3/vortell/wallet/bill", "repeat");
  EXPECT_FALSE(Await(api->GenerateWalletRecords(1, false)));
  // The win code is not reported; every other code but 10000 is.
  std::vector<std::string> reported;
  // Six reports from the calls above, in order: no-reward, bad-gateway, over-limit, modify-failed,
  // sdk-failed and repeat. The ok and win draws and the asset call, whose code was 10000, add
  // nothing.
  for (const auto& [entrance, code] : errorReports) reported.push_back(code);
  EXPECT_THAT(reported, ElementsAre("10004", "10006", "10014", "10023", "10021", "10017"));

  const size_t before = server_->ReceivedCount();
  EXPECT_FALSE(Await(api->UploadGameToRank(std::nullopt, false)));
  EXPECT_FALSE(Await(api->UploadVortellData(std::nullopt, false)));
  EXPECT_EQ(server_->ReceivedCount(), before) << "no record, no request";

  // An unreadable reply has no code to give, so the answer falls back to 0 and no data.
  server_->SetFault("/lottery/api/v3/goods", {backend::FaultMode::Garbage, 0, 1});
  auto goods = Await(api->GetProductList(false));
  EXPECT_EQ(goods.first, 0);
  EXPECT_FALSE(goods.second);
}

TEST_F(LotteryTest, TransportFailuresAskToRetryUnlessTheCallNamesAUser) {
  // Two WillOnce clauses allow exactly two questions. The third failure below comes from a call
  // that names a user, and gMock would fail the test if the client asked about that one too.
  EXPECT_CALL(*face, OpenInterrupt(_))
      .WillOnce(Return(engine::Promise<RetryResult>::Resolved(RetryResult{true, false})))
      .WillOnce(Return(engine::Promise<RetryResult>::Resolved(RetryResult{})));
  // The drop holds for one request, so the retry meets a working server.
  server_->SetFault("/lottery/api/v3/goods", {backend::FaultMode::Drop, 0, 1});
  EXPECT_TRUE(Await(api->GetProductList(false)).second) << "answered after the retry";
  // Set again because the first drop was used up; this time the question gets the default result,
  // which declines.
  server_->SetFault("/lottery/api/v3/goods", {backend::FaultMode::Drop, 0, 1});
  EXPECT_EQ(Await(api->GetProductList(false)).first, 0) << "a declined retry answers the failure";
  server_->SetFault("/lottery/api/v3/activity", {backend::FaultMode::Drop, 0, 1});
  // Names a user, so it has to end by itself without opening the question.
  Await(api->GetLotteryActicity(1, false));
  EXPECT_TRUE(errorReports.empty()) << "transport failures are not reported";
}

}  // namespace
}  // namespace NetLayer::test
