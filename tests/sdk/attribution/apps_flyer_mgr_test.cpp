// The attribution wrapper across two launches: the first classifies the install from its conversion
// data and reports it; the second answers from the store at once without starting the SDK.
#include "sdk/attribution/apps_flyer_mgr.h"

#include <gtest/gtest.h>

#include "host/sdk/appsflyer_sdk.h"
#include "tests/sdk/ads/ads_fixture.h"

namespace sdk_testing {
namespace {

using AppsFlyerSDK::AppsFlyerMgr;
using AppsFlyerSDK::FirstUserType;
using AppsFlyerSDK::SecondUserType;

// Drives the wrapper on a simulated device and checks what it answers, stores and reports. Launch
// plays one app start and gathers the callback's answers in the test's own vector; EndRun plays
// the exit, so a test can launch again over the same store. A test calls Start, then Launch, then
// lets time pass or feeds conversion data by hand. GetUserFrom reads the stored type and gives -1
// while there is none.
class AppsFlyerMgrTest : public AdsTest {
 protected:
  using Answer = std::pair<FirstUserType, SecondUserType>;
  AppsFlyerMgr* Launch(std::vector<Answer>& answers) {
    return AppsFlyerMgr::Init("dev-key", [&answers](FirstUserType a, SecondUserType b) { answers.push_back({a, b}); }, "");
  }
  void EndRun() {
    // The wrapper is destroyed and a frame run while the device still exists. Instance() is
    // dereferenced, so a launch must have come before.
    engine::GameObject::Destroy(AppsFlyerMgr::Instance()->gameObject());
    engine.RunFrame();
    device.reset();
  }
};

TEST_F(AppsFlyerMgrTest, TheFirstLaunchClassifiesTheSecondAnswersFromTheStore) {
  profile.attribution.mediaSource = "googleadwords_int";
  profile.attribution.campaign = "winter";
  profile.attribution.fields = {{"agency", "null"}};
  Start(profile);
  StartUploader();
  std::vector<Answer> answers;
  AppsFlyerMgr* wrapper = Launch(answers);
  ASSERT_NE(wrapper, nullptr);
  EXPECT_EQ(AppsFlyerMgr::Init("other-key", nullptr, ""), wrapper) << "a second Init returns the first wrapper";
  EXPECT_EQ(AppsFlyerMgr::GetUserFrom(), -1);
  Settle(2);
  ASSERT_EQ(answers, (std::vector<Answer>{{FirstUserType::userbuy, SecondUserType::ADWORDS_AUTO}}));
  EXPECT_EQ(wrapper->buyChannel, "adwords");
  EXPECT_EQ(wrapper->campaign, "winter");
  EXPECT_EQ(AppsFlyerMgr::GetUserFrom(), 4);
  EXPECT_TRUE(device->appsFlyer().started());

  std::vector<engine::Json> reports;
  // The predicate keeps what it polls, so the batch that ends the wait is the one checked below,
  // where a size of 1 rules out a doubled report.
  PumpUntil([&] { return !(reports = Records(2)).empty(); });
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0]["ga"], "utm_source=adwords&utm_medium=banner&utm_campaign=winter&ckey_channel=&tkey_click_id=");
  EXPECT_EQ(reports[0]["aa"], "null") << "no agency for an automatic Google install";
  EXPECT_EQ(engine::Json::parse(reports[0]["af"].get<std::string>())["media_source"], "googleadwords_int");

  EndRun();
  // This source would classify as a Facebook install, so an answer that is still ADWORDS_AUTO must
  // come from the store.
  profile.attribution.mediaSource = "Facebook Ads";
  Start(profile);
  answers.clear();
  wrapper = Launch(answers);
  engine.RunFrame();
  ASSERT_EQ(answers, (std::vector<Answer>{{FirstUserType::userbuy, SecondUserType::ADWORDS_AUTO}}))
      << "answered from the store at its start";
  Settle(3);
  EXPECT_EQ(answers.size(), 1u);
  EXPECT_FALSE(device->appsFlyer().started()) << "a classified install does not start the SDK";
  // The stored answer does not bring back the channel and campaign: without conversion data in
  // this run they are not adwords and winter but placeholders.
  EXPECT_EQ(wrapper->buyChannel, "unknown_buychannel");
  EXPECT_EQ(wrapper->campaign, "null");
}

TEST_F(AppsFlyerMgrTest, AFailedAnswerReportsTheStoredTypesOnce) {
  profile.attribution.answer = host::AttributionAnswer::Failure;
  Start(profile);
  std::vector<Answer> answers;
  Launch(answers);
  Settle(2);
  EXPECT_EQ(answers, (std::vector<Answer>{{FirstUserType::organic, SecondUserType::GP_ORGNIC}}));
  AppsFlyerMgr::Instance()->onConversionDataSuccess(R"({"media_source": "x"})");
  EXPECT_EQ(answers.size(), 1u) << "a second answer in the run is ignored";
  // The organic answer was only a fallback: neither the failure nor the ignored data stored a
  // type.
  EXPECT_EQ(AppsFlyerMgr::GetUserFrom(), -1);
}

TEST_F(AppsFlyerMgrTest, ClassificationIsWrittenOnce) {
  Start(profile);
  std::vector<Answer> answers;
  Launch(answers);
  AppsFlyerMgr::Instance()->onConversionDataSuccess(R"({"media_source": "unity"})");
  EXPECT_EQ(AppsFlyerMgr::GetUserFrom(), 1);
  // Clearing inited lets the same wrapper take a second answer, which it would otherwise ignore,
  // so the write-once rule of the store is tested by itself.
  AppsFlyerMgr::Instance()->inited = false;
  AppsFlyerMgr::Instance()->onConversionDataSuccess(R"({"media_source": "facebook ads"})");
  EXPECT_EQ(AppsFlyerMgr::GetUserFrom(), 1) << "the stored type never changes once set";
  EXPECT_EQ(AppsFlyerMgr::Instance()->buyChannel, "fb") << "the run's channel follows the data";
}

}  // namespace
}  // namespace sdk_testing
