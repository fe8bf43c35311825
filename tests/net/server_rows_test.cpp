// The built-in endpoint rows and the backend stand-in's shipped config must agree, or the game's
// requests are refused on one machine.
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "backend/src/backend_config.h"
#include "framework/core/config_mgr.h"
#include "net/core/device_facts.h"
#include "net/core/server_prefix_cfg.h"
#include "net/services/brightmoor_web_api.h"
#include "net/services/network_time_web_api.h"
#include "net/services/osprey_web_api.h"
#include "net/services/remote_data_web_api.h"
#include "tests/net/net_fixture.h"
#include "tests/source_path.h"

namespace NetLayer {
namespace {

using Network::Config::ServerPrefixCfg;

// A path that cannot be opened gives an empty string instead of an error, so the failure shows up
// later as missing rows. The paths passed in are relative, so the tests must run from the
// directory that holds data and backend.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(ServerPrefixRows, TheGamesRowsPointAtTheStandInAndShareItsKeys) {
  ConfigMgr configs([](const std::string&) { return std::optional<std::string>(); }, u"qkzmvwta");
  configs.InitCoinfig<ServerPrefixCfg>(ReadFile(SourcePath("data/ServerPrefixCfg.json")));
  engine::Result<backend::ResolvedConfig> stand = backend::LoadBackendConfig(SourcePath("backend/config/backend.json"));
  ASSERT_TRUE(stand.Ok()) << stand.ErrorText();
  const std::string origin = "http://" + stand->host + ":" + std::to_string(stand->port);

  // 1 to 6 the live services; 7 to 16 the further clients' servers (their clients' tests get a
  // signed answer from each row).
  for (int key : {1, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}) {
    std::shared_ptr<ServerPrefixCfg> row = configs.GetConfig<ServerPrefixCfg>(key);
    ASSERT_NE(row, nullptr) << key;
    EXPECT_EQ(row->Key(), key);
    EXPECT_EQ(row->prefix.rfind(origin, 0), 0u) << key << ": " << row->prefix;
    if (row->apiSecret.empty()) continue;
    bool matched = false;
    for (const backend::Service& service : stand->services) {
      // The account server signs with the row's signKey; its apiSecret goes in the Basic header.
      matched = matched || service.apiSecret == row->apiSecret ||
                (!row->signKey.empty() && service.apiSecret == row->signKey);
    }
    EXPECT_TRUE(matched) << "row " << key << " has a secret the stand-in does not hold";
  }
}

// Each shipped row drives its client against the shipped stand-in config: keys, secrets, paths and
// body forms must all agree, not merely exist on both sides.
class ShippedRowsTest : public test::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    engine::Result<backend::ResolvedConfig> shipped = backend::LoadBackendConfig(SourcePath("backend/config/backend.json"));
    ASSERT_TRUE(shipped.Ok()) << shipped.ErrorText();
    shipped->analyticsDb.clear();
    shipped_ = std::make_unique<backend::BackendServer>(std::move(shipped).Value());
    shipped_->SetLogSink(nullptr);
    shipped_->SetClock([] { return test::kGameClockStart; });
    engine::Result<int> port = shipped_->Start(0);
    ASSERT_TRUE(port.Ok()) << port.ErrorText();
    shippedOrigin_ = "http://127.0.0.1:" + std::to_string(*port);
    configs_.InitCoinfig<ServerPrefixCfg>(ReadFile(SourcePath("data/ServerPrefixCfg.json")));
  }
  // The shipped row with its origin moved to the running stand-in's port.
  std::shared_ptr<ServerPrefixCfg> ShippedRow(int key) {
    std::shared_ptr<ServerPrefixCfg> row = configs_.GetConfig<ServerPrefixCfg>(key);
    EXPECT_NE(row, nullptr) << key;
    if (!row) return std::make_shared<ServerPrefixCfg>();
    const size_t pathStart = row->prefix.find('/', std::string("http://").size());
    row->SetPrefix(shippedOrigin_ + (pathStart == std::string::npos ? "" : row->prefix.substr(pathStart)));
    return row;
  }
  int LastStatus() const { return shipped_->Received().empty() ? 0 : shipped_->Received().back().status; }

  ConfigMgr configs_{[](const std::string&) { return std::optional<std::string>(); }, u"qkzmvwta"};
  std::unique_ptr<backend::BackendServer> shipped_;
  std::string shippedOrigin_;
};

TEST_F(ShippedRowsTest, EveryRowsClientIsAnsweredByTheShippedStandIn) {
  // Await finishes before LastStatus looks at the newest received request, so the status belongs
  // to this call. Keep each status check next to its own call.
  EXPECT_TRUE(Await(std::make_shared<NetworkTimeWebApi>(ShippedRow(1), GameSettings{})->GetUtcTime(false, 0, false)).ok);
  EXPECT_EQ(LastStatus(), 200) << "row 1: network time";

  auto remoteData = std::make_shared<RemoteDataWebApi>(ShippedRow(3), GameSettings{});
  RemoteConfigText v4 = Await(remoteData->GetConfigV4("shop"));
  EXPECT_TRUE(v4.ok) << "row 3: remote data v4 got " << LastStatus();
  EXPECT_EQ(v4.text.value_or(""), R"({"configs":"shop"})");
  EXPECT_TRUE(Await(remoteData->GetConfigV5("shop")).ok) << "row 3: remote data v5 got " << LastStatus();

  OspreyData record;
  record.pn = 4;
  EXPECT_TRUE(Await(std::make_shared<OspreyWebApi>(ShippedRow(5), GameSettings{})->Upload({record})))
      << "row 5: analytics got " << LastStatus();
  EXPECT_EQ(shipped_->StoredAnalytics()->size(), 1u);

  auto adverts = std::make_shared<BrightmoorWebApi>(ShippedRow(6), GameSettings{}, std::make_shared<PlatformDeviceFacts>());
  EXPECT_EQ(Await(adverts->GetAdsModule(7)).code, 0) << "row 6: advert modules got " << LastStatus();
}

TEST(ServerPrefixRows, SettersAndParseFillEveryField) {
  auto row = std::make_shared<ServerPrefixCfg>();
  // The key is not set here, so it stays 0 in the JSON. Comparing the whole text checks each
  // field's name, value and position at once.
  row->SetPrefix("p").SetCID(7).SetApiKey("k").SetApiSecret("s").SetDesKey("d").SetSignKey("g");
  const std::string expected =
      R"({"key":0,"prefix":"p","cid":7,"apiKey":"k","apiSecret":"s","desKey":"d","signKey":"g"})";
  EXPECT_EQ(engine::ToJsonText(*row), expected);
  EXPECT_EQ(engine::ToJsonText(ServerPrefixCfg::Parse("p", 7, "k", "s", "d", "g")), expected);
}

}  // namespace
}  // namespace NetLayer
