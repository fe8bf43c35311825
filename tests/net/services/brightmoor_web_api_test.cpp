#include "net/services/brightmoor_web_api.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "backend/src/ad_modules_answer.h"
#include "framework/core/common_prefs_mgr.h"
#include "framework/core/time_mgr.h"
#include "net/services/ad_device_record.h"
#include "tests/net/net_fixture.h"

namespace NetLayer::test {
namespace {

using ::testing::_;
using ::testing::StartsWith;

constexpr std::int64_t kHourMs = 3600LL * 1000;

class Facts final : public IDeviceFacts {
 public:
  int GetVersionCode() override { return 57; }
  std::string GetCountryCode() override { return country; }
  std::string GetDeviceId() override { return "a1b2c3"; }
  std::string GetSystemLanguage() override { return language; }
  std::string GetNetworkType() override { return "WIFI"; }
  std::string GetPhoneModel() override { return "Pixel 7"; }
  std::string GetSystemVersionName() override { return "14"; }
  std::string GetTimeZoneDisplay() override { return "GMT+8"; }
  std::string GetSimCountryIso() override { return sim; }
  std::string GetPackageName() override { return "com.example.brimful"; }
  std::string GetOperatingSystem() override { return os; }

  std::string sim = "br";
  std::string country = "BR";
  std::string language = "pt";
  std::string os = "Android OS 14";
};

class BrightmoorTest : public NetTest {
 protected:
  std::shared_ptr<Network::Config::ServerPrefixCfg> AdRow() {
    auto row = Row("/ads", "bfdrya6OkBNhVzvL", "ad-secret");
    row->SetCID(106);
    return row;
  }
  std::shared_ptr<BrightmoorWebApi> Api() {
    return std::make_shared<BrightmoorWebApi>(AdRow(), GameSettings{}, std::make_shared<Facts>());
  }
};

TEST_F(BrightmoorTest, PostsTheSignedEncipheredBodyAndReadsTheEncipheredModules) {
  AdModuleAnswer answer = Await(Api()->GetAdsModule(7));
  ASSERT_EQ(answer.code, 0);
  ASSERT_TRUE(answer.data);
  ASSERT_EQ(answer.data->c_module.size(), 2u);
  const AdModule& first = answer.data->c_module[0];
  EXPECT_EQ(first.module_id, 71);
  EXPECT_EQ(first.ad_id, "max-7");
  EXPECT_EQ(first.ad_source, AdSource::applovin);
  EXPECT_EQ(first.ad_type, AdType::reward_video);
  EXPECT_EQ(answer.data->c_module[1].ad_id, "is-7");
  EXPECT_EQ(answer.data->p_module.module_id, 71);

  // The stand-in checked signature and URL-safe body form; a refusal would not be 200.
  const backend::ReceivedRequest seen = server_->Received().back();
  EXPECT_EQ(seen.status, 200);
  EXPECT_EQ(seen.method, "POST");
  EXPECT_THAT(seen.target, StartsWith("/ads/ISO1801101?api_key=test-key&timestamp="));
  EXPECT_EQ(seen.target.find("device="), std::string::npos) << "the device goes in the body";
  engine::Result<engine::Json> body = engine::ParseJson(seen.body);
  ASSERT_TRUE(body);
  ASSERT_EQ(body->size(), 2u);
  EXPECT_EQ(body->begin().key(), "device");
  EXPECT_EQ((*body)["virtual_id"], 7);
  std::vector<std::string> keys;
  for (const auto& [key, value] : (*body)["device"].items()) keys.push_back(key);
  EXPECT_THAT(keys, ::testing::ElementsAre("app_version", "device_type", "phone_model", "net_type", "device_id",
                                           "system_version", "package_name", "sim_country", "language", "zone",
                                           "channel", "cid", "activate_length"));
  EXPECT_EQ((*body)["device"]["cid"], 106);
  EXPECT_EQ((*body)["device"]["channel"], "200");
  EXPECT_EQ((*body)["device"]["device_type"], 1);
}

TEST_F(BrightmoorTest, AnswersEachKindOfServerReply) {
  struct Case {
    const char* name;
    int virtualId;
    int code;
    bool hasData;
    size_t modules;
    std::string json;
  };
  const Case cases[] = {
      {"empty module list", 0, 0, true, 0, R"({"p_module":{},"c_module":[]})"},
      {"server refusal passes its code", -1, 1001, false, 0, "null"},
      {"no error_code counts as 0", backend::kNoErrorCode, 0, true, 2, ""},
      {"code 0 with data null", backend::kNullData, -1, false, 0, "null"},
      {"no data member", backend::kNoData, -1, false, 0, ""},
  };
  auto api = Api();
  for (const Case& c : cases) {
    AdModuleAnswer answer = Await(api->GetAdsModule(c.virtualId));
    EXPECT_EQ(answer.code, c.code) << c.name;
    ASSERT_EQ(answer.data.has_value(), c.hasData) << c.name;
    if (c.hasData) {
      EXPECT_EQ(answer.data->c_module.size(), c.modules) << c.name;
    }
    if (c.virtualId == backend::kNoErrorCode) continue;
    AdModuleJsonAnswer json = Await(api->GetAdsModuleJson(c.virtualId));
    EXPECT_EQ(json.json, c.json) << c.name;
  }
}

TEST_F(BrightmoorTest, TransportFailuresAnswerMinusOneOnceWithoutAsking) {
  auto face = InstallFace();
  EXPECT_CALL(*face, OpenInterrupt(_)).Times(0);
  const backend::FaultMode modes[] = {backend::FaultMode::Error500, backend::FaultMode::Garbage,
                                      backend::FaultMode::Drop};
  auto api = Api();
  for (backend::FaultMode mode : modes) {
    const size_t before = server_->ReceivedCount();
    server_->SetFault("/ads/ISO1801101", backend::Fault{mode, 0, 1});
    AdModuleAnswer answer = Await(api->GetAdsModule(7));
    EXPECT_EQ(answer.code, -1);
    EXPECT_FALSE(answer.data);
    EXPECT_EQ(Await(api->GetAdsModuleJson(7)).code, 0) << "the fault was used up by one request";
    EXPECT_EQ(server_->ReceivedCount(), before + 2) << "no retry";
  }
}

TEST_F(BrightmoorTest, RequestsRunInParallelAndEachGetsItsOwnAnswer) {
  auto api = Api();
  std::vector<engine::Promise<AdModuleAnswer>> sent;
  for (int id = 1; id <= 5; ++id) sent.push_back(api->GetAdsModule(id));
  for (int id = 1; id <= 5; ++id) {
    AdModuleAnswer answer = Await(sent[static_cast<size_t>(id - 1)]);
    ASSERT_TRUE(answer.data);
    EXPECT_EQ(answer.data->c_module.at(0).ad_id, "max-" + std::to_string(id));
  }
}

TEST_F(BrightmoorTest, TestModePointsTheSharedRowAtTheSettingsPrefix) {
  auto row = AdRow();
  const std::string served = row->prefix;
  row->SetPrefix("http://127.0.0.1:1");
  GameSettings settings;
  settings.EnableTestMode = true;
  settings.Brightmoor = served;
  BrightmoorWebApi api(row, settings, std::make_shared<Facts>());
  EXPECT_EQ(row->prefix, served) << "the row itself changed";
  EXPECT_EQ(Await(api.GetAdsModule(3)).code, 0);
}

TEST(AdModule, TestModeLoadsTheSettingsUnitForSourceAndType) {
  GameSettings settings;
  settings.EnableTestMode = true;
  settings.AppOpenAdUnitId = "open";
  settings.MaxInterAdUnitId = "max-inter";
  settings.MaxRewardAdUnitId = "max-reward";
  settings.IsInterAdUnitId = "is-inter";
  settings.IsRewardAdUnitId = "is-reward";
  struct Case {
    int source;
    int type;
    const char* unit;
  };
  const Case cases[] = {{8, 8, "open"},       {20, 2, "max-inter"}, {50, 7, "max-inter"}, {50, 12, "max-reward"},
                        {20, 4, "max-reward"}, {37, 7, "is-inter"},  {37, 4, "is-reward"}, {8, 7, ""},
                        {39, 4, ""},           {37, 8, ""}};
  for (const Case& c : cases) {
    AdModule module;
    module.ad_id = "live";
    module.ad_source = c.source;
    module.ad_type = c.type;
    EXPECT_EQ(module.AD_ID(settings), c.unit) << c.source << "/" << c.type;
    EXPECT_EQ(module.AD_ID(GameSettings{}), "live") << "outside test mode";
  }
}

TEST(AdModule, TextFormIsTheJsonInFieldOrder) {
  AdData data;
  data.c_module.resize(1);
  data.c_module[0].ad_id = "u";
  engine::Result<AdData> back = engine::FromJsonText<AdData>(data.ToString());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->c_module.at(0).ad_id, "u");
  EXPECT_THAT(data.c_module[0].ToString(), StartsWith(R"({"module_id":0,"name":"","ad_id":"u",)"));
}

TEST(AdDeviceRecord, ActivateLengthCountsWholeHoursSinceTheFirstRun) {
  struct Case {
    std::int64_t firstRun;
    std::int64_t now;
    int hours;
  };
  const std::int64_t t0 = 1767225600000;
  const Case cases[] = {{t0, t0, 0},
                        {t0, t0 + kHourMs - 1, 0},
                        {t0, t0 + kHourMs, 1},
                        {t0, t0 + 24 * kHourMs, 24},
                        {-1, t0, 0}};
  Facts facts;
  for (const Case& c : cases) {
    EXPECT_EQ(BuildAdDeviceRecord(facts, 6, c.now, c.firstRun).activate_length, c.hours) << c.now - c.firstRun;
  }
}

TEST(AdDeviceRecord, SimCountryFallsBackToLocaleThenLanguageAndDeviceTypeFollowsTheSystem) {
  struct Case {
    const char* sim;
    const char* country;
    const char* language;
    const char* expected;
  };
  const Case cases[] = {{"br", "PT", "pt", "br"}, {"", "PT", "pt", "pt"}, {"", "", "German", "german"}};
  Facts facts;
  for (const Case& c : cases) {
    facts.sim = c.sim;
    facts.country = c.country;
    facts.language = c.language;
    EXPECT_EQ(BuildAdDeviceRecord(facts, 0, 0, 0).sim_country, c.expected);
  }
  const std::pair<const char*, int> systems[] = {{"Android OS 14", 1}, {"iOS 17.2", 2}, {"Linux", 0}};
  for (const auto& [os, type] : systems) {
    facts.os = os;
    EXPECT_EQ(BuildAdDeviceRecord(facts, 0, 0, 0).device_type, type) << os;
  }
}

}  // namespace
}  // namespace NetLayer::test
