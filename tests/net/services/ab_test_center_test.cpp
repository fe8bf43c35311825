#include "net/services/ab_test_center_web_api.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/json.h"
#include "engine/io/stores.h"
#include "framework/core/app_stores.h"
#include "framework/core/common_prefs_mgr.h"
#include "framework/core/config_mgr.h"
#include "net/services/osprey_uploader.h"
#include "tests/net/net_fixture.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/source_path.h"

namespace NetLayer::test {
namespace {

using ::testing::Return;
using ::testing::StartsWith;

const std::vector<int> kGameTests = {638, 1407, 657, 772, 728};

// The built-in table of this fixture: 728 in coin mode, and one 772 entry.
constexpr const char* kDefaultTable =
    R"({"infos_728": {"abtest_id": "d728", "cfgs": [{"switch": "0"}]},
        "infos_772": {"abtest_id": "d772", "cfgs": [{"utm_source": "default"}]}})";

class DeviceFacts final : public IDeviceFacts {
 public:
  int GetVersionCode() override { return 57; }
  std::string GetCountryCode() override { return "BR"; }
  std::string GetDeviceId() override { return "a1b2c3"; }
  std::string GetSystemLanguage() override { return "pt"; }
  std::string GetNetworkType() override { return "WIFI"; }
  std::string GetPhoneModel() override { return "Pixel 7"; }
  std::string GetSystemVersionName() override { return "14"; }
  std::string GetTimeZoneDisplay() override { return "GMT+8"; }
  std::string GetSimCountryIso() override { return "br"; }
  std::string GetPackageName() override { return "com.example.brimful"; }
  std::string GetOperatingSystem() override { return "Android OS 14"; }
};

class InstallFacts final : public IInstallFacts {
 public:
  int GetRealInstallDays() override { return 3; }
  bool IsUpgradeUser() override { return false; }
};

class ABTestCenterTest : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    AppStores::Use(engine::Stores::Open(folder_.Path()));
    CommonPrefsMgr::Instance().CleanRecord();
  }
  void TearDown() override {
    NetTest::TearDown();
    AppStores::Use(nullptr);
  }

  std::shared_ptr<ABTestCenterWebApi> Api(const std::string& desKey = "abkey001", const std::string& secret = "ab-secret",
                                          std::string defaultTable = kDefaultTable) {
    auto row = Row("/abtest", desKey, secret);
    row->SetCID(101);
    return std::make_shared<ABTestCenterWebApi>(row, GameSettings{}, std::make_shared<DeviceFacts>(),
                                                std::make_shared<InstallFacts>(),
                                                [defaultTable] { return defaultTable; });
  }

  bool Request(ABTestCenterWebApi& api, const std::vector<int>& ids = kGameTests,
               const std::string& channel = "unknown_buychannel") {
    return Await(api.RequestABTest(ids, 1, channel));
  }

  /// The A/B field of the uploader's records once it has sent them: its summary.
  std::string UploadedSummary() {
    std::string summary = "<none>";
    PumpUntil([&] {
      engine::Result<std::vector<std::string>> texts = server_->StoredAnalytics();
      if (!texts || texts->empty()) return false;
      summary = engine::ParseJson(texts->back()).Value().value("at", std::string("<none>"));
      return summary != "null";
    });
    return summary;
  }

  static std::string Stored() { return CommonPrefsMgr::Instance().LastABTestJson(); }

  engine::test::TempFolder folder_;
};

TEST_F(ABTestCenterTest, AFreshAnswerIsStoredServedByTestIdAndSummarisedForTheUploader) {
  auto face = InstallFace();
  ON_CALL(*face, GetUtmSource()).WillByDefault(Return("fb_ads"));
  ON_CALL(*face, GetUserFrom()).WillByDefault(Return(2));
  ON_CALL(*face, GetCampaign()).WillByDefault(Return("spring"));
  OspreyUploader::Get(std::make_shared<OspreyWebApi>(Row("/osprey", "ospkey01", "osp-secret"), GameSettings{}));
  auto api = Api();

  ASSERT_TRUE(Request(*api, kGameTests, "my_facebook_campaign"));

  // The stand-in checked the signature over this query; a refusal would have answered false.
  std::string target;
  for (const backend::ReceivedRequest& seen : server_->Received()) {
    if (seen.target.starts_with("/abtest/")) target = seen.target;
  }
  EXPECT_THAT(target,
              StartsWith("/abtest/cfg?cid=101&sid=638,1407,657,772,728&entrance=1&gzip=0&cversion=57&local=BR"
                         "&utm_source=fb_ads&cdays=3&isupgrade=2&aid=a1b2c3&user_from=2&prodkey=test-key"
                         "&campaign=spring&timestamp="));
  EXPECT_EQ(api->GetABDataById(728), R"([{"switch":"1"}])");
  EXPECT_EQ(api->GetABDataById(657), R"([{"style":1,"ad_split":10}])");
  EXPECT_EQ(api->GetABDataById(1407), "[]") << "a test the answer lacks reads as no entries";
  EXPECT_EQ(api->GetABDataById(5), "[]") << "a test never asked for reads as no entries";
  engine::Json stored = engine::ParseJson(Stored()).Value();
  EXPECT_TRUE(stored.contains("infos_728") && stored.contains("infos_772") && !stored.contains("infos_1407"));
  // 772's piece names the entry whose utm_source the buy channel contains, as the entry spells it.
  EXPECT_EQ(UploadedSummary(), "638:6381,657:657b,772:7721_Facebook,728:7282");
}

TEST_F(ABTestCenterTest, ASingleTestIsReadUnderInfosInTheAnswerAndInTheStoredAnswer) {
  auto api = Api();
  ASSERT_TRUE(Request(*api, {728}));
  EXPECT_EQ(api->GetABDataById(728), R"([{"switch":"1"}])");
  EXPECT_EQ(Stored(), R"({"infos":{"abtest_id":7282,"cfgs":[{"switch":"1"}]}})");
  // A stored answer of one member is read under "infos" whatever test is asked for.
  EXPECT_EQ(Api()->GetLastABDataById(657), R"([{"switch":"1"}])");
}

TEST_F(ABTestCenterTest, BeforeAnyAnswerTheStoredAnswerServesElseTheDefaultTableWhichIsThenStored) {
  auto api = Api();
  EXPECT_EQ(api->GetABDataById(728), R"([{"switch":"0"}])") << "nothing stored: the default table";
  EXPECT_THAT(Stored(), ::testing::HasSubstr("d728")) << "the default table becomes the stored answer";

  CommonPrefsMgr::Instance().SetLastABTestJson(
      R"({"infos_728": {"abtest_id": 1, "cfgs": [{"switch": "1"}]}, "infos_638": {"abtest_id": 2, "cfgs": []}})");
  EXPECT_EQ(api->GetABDataById(728), R"([{"switch":"1"}])");
  EXPECT_EQ(api->GetABDataById(772), "") << "a test the stored answer lacks reads as empty text";

  CommonPrefsMgr::Instance().SetLastABTestJson("");
  EXPECT_EQ(Api("abkey001", "ab-secret", "")->GetLastABDataById(728), "") << "no default table: nothing";
  EXPECT_EQ(Stored(), "");
}

TEST_F(ABTestCenterTest, AFailedRequestResolvesFalseAndFillsTheTestsFromTheStoredOrDefaultAnswer) {
  struct Case {
    const char* name;
    backend::Fault fault;
    const char* desKey;
    const char* secret;
  };
  const Case cases[] = {
      {"server error", {backend::FaultMode::Error500, 0, 1}, "abkey001", "ab-secret"},
      {"reply not Base64 of DES", {backend::FaultMode::Garbage, 0, 1}, "abkey001", "ab-secret"},
      {"connection cut", {backend::FaultMode::Drop, 0, 1}, "abkey001", "ab-secret"},
      {"reply under another key", {}, "otherkey", "ab-secret"},
      {"signature refused", {}, "abkey001", "wrong-secret"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CommonPrefsMgr::Instance().SetLastABTestJson("");
    server_->SetFault("/abtest/cfg", c.fault);
    auto api = Api(c.desKey, c.secret);
    EXPECT_FALSE(Request(*api));
    EXPECT_EQ(api->GetABDataById(728), R"([{"switch":"0"}])") << "a fresh install falls back to the default table";
    EXPECT_EQ(api->GetABDataById(638), "[]") << "the run's answer is in, so a missing test is no entries";
    EXPECT_THAT(Stored(), ::testing::HasSubstr("d728"));
  }

  // With an earlier answer stored, a failure serves that one.
  ASSERT_TRUE(Request(*Api()));
  server_->SetFault("/abtest/cfg", {backend::FaultMode::Error500, 0, 1});
  auto api = Api();
  EXPECT_FALSE(Request(*api));
  EXPECT_EQ(api->GetABDataById(728), R"([{"switch":"1"}])");
}

TEST_F(ABTestCenterTest, ASilentCentreTimesOutAfterSixtySecondsWithoutARetryQuestion) {
  auto face = InstallFace();
  EXPECT_CALL(*face, OpenInterrupt(::testing::_)).Times(0);
  server_->SetFault("/abtest/cfg", {backend::FaultMode::None, 3000, 1});
  auto api = Api();
  EXPECT_FALSE(Request(*api));
  EXPECT_EQ(api->GetABDataById(728), R"([{"switch":"0"}])");
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The built-in row 3 against the shipped stand-in config, and the shipped default table: both must
// hold every test the game asks for, or a new install starts with tests missing.
TEST_F(ABTestCenterTest, TheBuiltInRowGetsEveryGameTestFromTheShippedStandInAndTheDefaultTableHoldsThemToo) {
  engine::Result<backend::ResolvedConfig> shipped = backend::LoadBackendConfig(SourcePath("backend/config/backend.json"));
  ASSERT_TRUE(shipped.Ok()) << shipped.ErrorText();
  shipped->analyticsDb.clear();
  // In the fixture's place, so that it outlives the engine's kept-alive connections.
  server_ = std::make_unique<backend::BackendServer>(std::move(shipped).Value());
  server_->SetLogSink(nullptr);
  server_->SetClock([] { return kGameClockStart; });
  engine::Result<int> port = server_->Start(0);
  ASSERT_TRUE(port.Ok()) << port.ErrorText();
  ConfigMgr configs([](const std::string&) { return std::optional<std::string>(); }, u"qkzmvwta");
  configs.InitCoinfig<Network::Config::ServerPrefixCfg>(ReadFile(SourcePath("data/ServerPrefixCfg.json")));
  auto row = configs.GetConfig<Network::Config::ServerPrefixCfg>(3);
  ASSERT_NE(row, nullptr);
  row->SetPrefix("http://127.0.0.1:" + std::to_string(*port) + "/abtest");
  const std::string defaultTable = ReadFile(SourcePath("data/AbDefaultCfg.json"));
  auto api = std::make_shared<ABTestCenterWebApi>(row, GameSettings{}, std::make_shared<DeviceFacts>(),
                                                  std::make_shared<InstallFacts>(), [&] { return defaultTable; });

  ASSERT_TRUE(Request(*api));
  for (int id : kGameTests) {
    engine::Result<engine::Json> fresh = engine::ParseJson(api->GetABDataById(id));
    EXPECT_TRUE(fresh && fresh->is_array() && !fresh->empty()) << "stand-in answer of " << id;
  }
  CommonPrefsMgr::Instance().SetLastABTestJson("");
  for (int id : kGameTests) {
    engine::Result<engine::Json> builtIn = engine::ParseJson(api->GetLastABDataById(id));
    EXPECT_TRUE(builtIn && builtIn->is_array() && !builtIn->empty()) << "default table's " << id;
  }
}

TEST(Summary772Test, TheEntryForTheBuyChannelElseDefaultElseTheFirstNamesThePiece) {
  struct Case {
    const char* name;
    const char* member;
    const char* channel;
    const char* piece;
  };
  const Case cases[] = {
      {"channel contains the entry's source", R"({"abtest_id": 9, "cfgs": [{"utm_source": "default"}, {"utm_source": "TikTok"}]})",
       "tiktok_int", "772:9_TikTok"},
      {"only default matches", R"({"abtest_id": 9, "cfgs": [{"utm_source": "x"}, {"utm_source": "Default"}]})",
       "organic", "772:9_Default"},
      {"neither: the first", R"({"abtest_id": 9, "cfgs": [{"utm_source": "x"}, {"utm_source": "y"}]})", "organic",
       "772:9_x"},
      {"an empty source matches no channel", R"({"abtest_id": 9, "cfgs": [{"utm_source": ""}, {"utm_source": "default"}]})",
       "organic", "772:9_default"},
      {"one entry is taken as it is", R"({"abtest_id": "t", "cfgs": [{"utm_source": "x"}]})", "y", "772:t_x"},
      {"no entries: no underscore part", R"({"abtest_id": 9, "cfgs": []})", "y", "772:9"},
      {"no abtest_id or sources: empty texts", R"({"cfgs": [{}, {}]})", "y", "772:_"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Summary772(engine::ParseJson(c.member).Value(), c.channel), c.piece) << c.name;
  }
}

}  // namespace
}  // namespace NetLayer::test
