// The review-state, version, IP-type and IP-region clients against the stand-in: each request's
// query, headers and body as received, and the answer for each kind of reply.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/digest.h"
#include "net_extra/review/review_clients.h"
#include "tests/net_extra/extra_fixture.h"

namespace NetLayer::test {
namespace {

using ::testing::ElementsAre;

class ReviewClientsTest : public ExtraTest {
 protected:
  // Has to run before the call that should get this reply; the tests use it only after the path's
  // normal answer has been checked.
  void Next(const std::string& path, const std::string& reply) { server_->SetFixtureReply(path, reply, 1); }
};

TEST_F(ReviewClientsTest, ReviewStateSendsTheDeviceAsUrlSafeTextAndReadsTheState) {
  ReviewStateWebApi api(GameRow(13));
  // The first value says whether an answer was read, the second holds the state: "state-2" below
  // gives true and false, while a refusal and a dropped connection both give false and false.
  EXPECT_EQ(Await(api.GetStatus()), std::pair(true, true));
  const backend::ReceivedRequest seen = Last();
  EXPECT_EQ(seen.status, 200);
  EXPECT_EQ(PathOf(seen), "/review/ISO1950001");
  EXPECT_THAT(QueryKeys(seen), ElementsAre("api_key", "timestamp")) << "no device query";
  EXPECT_EQ(Header(seen, "X-Crypto"), "des");
  const engine::Json body = BodyOf(seen);
  std::vector<std::string> keys;
  for (const auto& [key, value] : body["device"].items()) keys.push_back(key);
  // ElementsAre compares order too, so a reordered body fails as well as a missing or extra key.
  EXPECT_THAT(keys, ElementsAre("app_version", "device_type", "phone_model", "system_version", "device_id",
                                "package_name", "sim_country", "language", "zone", "cid", "channel"));
  EXPECT_EQ(BodyOf(seen)["device"]["cid"], 113);
  Next("/review/ISO1950001", "state-2");
  EXPECT_EQ(Await(api.GetStatus()), std::pair(true, false));
  Next("/review/ISO1950001", "refused");
  EXPECT_EQ(Await(api.GetStatus()), std::pair(false, false));
  server_->SetFault("/review/ISO1950001", {backend::FaultMode::Drop, 0, 1});
  EXPECT_EQ(Await(api.GetStatus()), std::pair(false, false));
}

TEST_F(ReviewClientsTest, VersionSignsIntoTheTokenHeaderAndAnswersItsCode) {
  VersionWebApi api(GameRow(14));
  auto [code, version] = Await(api.GetVersion());
  EXPECT_EQ(code, 0);
  ASSERT_TRUE(version);
  EXPECT_EQ(version->version_number, 140);
  const backend::ReceivedRequest seen = Last();
  EXPECT_EQ(seen.status, 200);
  EXPECT_THAT(QueryKeys(seen), ElementsAre("app_key", "device", "timestamp"));
  EXPECT_EQ(Header(seen, "X-Encrypt-Device"), "1");
  EXPECT_TRUE(Header(seen, "X-Auth-Token"));
  // The device travels enciphered in the query, so it is turned back into JSON before its fields
  // are compared; an empty result stops the test before the dereferences below.
  std::optional<engine::Json> device = DecipherQuery(*Query(seen, "device"), engine::AsBytes(std::string("versio01")));
  ASSERT_TRUE(device);
  EXPECT_EQ((*device)["gp"], true);
  EXPECT_EQ((*device)["source"], 1);
  Next("/version/api/v4/product/versions", "missing");
  auto missing = Await(api.GetVersion());
  EXPECT_EQ(missing.first, 404);
  EXPECT_FALSE(missing.second);
  server_->SetFault("/version/api/v4/product/versions", {backend::FaultMode::Drop, 0, 1});
  EXPECT_EQ(Await(api.GetVersion()).first, 40000);
}

TEST_F(ReviewClientsTest, IpTypeUsesRequestTimeAndReadsQuotedReplies) {
  GranaryWebApi api(GameRow(15));
  EXPECT_EQ(Await(api.GetIpType()), std::pair(0, BuyChannelIpType::WhiteList));
  const backend::ReceivedRequest seen = Last();
  EXPECT_EQ(seen.status, 200) << "the stand-in checked the requestTime and the signature";
  EXPECT_THAT(QueryKeys(seen), ElementsAre("requestTime"));
  EXPECT_NE(Header(seen, "Accept"), "application/json") << "only the builder's headers";
  EXPECT_EQ(Header(seen, "Content-Type"), "application/json");
  EXPECT_EQ(BodyOf(seen)["phead"]["androidid"], "android_id");
  Next("/granary/ISO1819001", "refused");
  // The first value is 0 here as in the good answer, so a caller cannot tell a failure by it.
  EXPECT_EQ(Await(api.GetIpType()), std::pair(0, 0));
  server_->SetFault("/granary/ISO1819001", {backend::FaultMode::Garbage, 0, 1});
  EXPECT_EQ(Await(api.GetIpType()), std::pair(0, 0));
}

TEST_F(ReviewClientsTest, IpRegionSignsItsQueryWithMd5AndTimesOutAfterThreeSeconds) {
  IPBelongWebApi api(GameRow(16));
  EXPECT_EQ(Await(api.GetIPBelong()), std::pair(true, IPBelongStatus::BlackList));
  const backend::ReceivedRequest seen = Last();
  EXPECT_EQ(seen.status, 200);
  EXPECT_THAT(QueryKeys(seen), ElementsAre("id", "ts", "sign"));
  const std::string key = GameRow(16)->apiKey;
  EXPECT_EQ(Query(seen, "id"), key);
  // The timestamp comes from the received request because the client picks it itself. The digest
  // covers key, timestamp and secret in that order; another order would give another sign.
  const std::string expected = engine::Md5Hex(engine::AsBytes(key + *Query(seen, "ts") + GameRow(16)->apiSecret));
  EXPECT_EQ(Query(seen, "sign"), expected);
  Next("/ipbelong/api/v1", "not-a-number");
  EXPECT_EQ(Await(api.GetIPBelong()), std::pair(false, 0));
  // No fault but a 4000 ms delay, longer than the client waits, so a reply that comes too late
  // counts the same as one that cannot be read.
  server_->SetFault("/ipbelong/api/v1", {backend::FaultMode::None, 4000, 1});
  EXPECT_EQ(Await(api.GetIPBelong()), std::pair(false, 0)) << "answered by the 3-second time-out";
}

}  // namespace
}  // namespace NetLayer::test
