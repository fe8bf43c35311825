// Showing adverts: the reward rule, interstitial pacing, the revenue reports and the hand-over of
// SDK callbacks to the main thread.
#include <gtest/gtest.h>

#include <atomic>
#include <variant>

#include "ads_fixture.h"
#include "host/advert/advert_presenter.h"
#include "host/sdk/appsflyer_sdk.h"
#include "host/sdk/firebase_sdk.h"
#include "sdk/ads/ad_prefs.h"

namespace sdk_testing {
namespace {

using Code = FlowAdMgr::InterCallBackCode;

// Shows adverts through a FlowAdMgr that already has a rewarded advert and an interstitial ready.
// The Ask helpers start a show and store its answer in members; the tests then step the virtual
// clock and read them, so a value present before any Run was given inside the call. Pacing follows
// the default set-up text: interstitials unlock after level 3 and stay 30 s apart. The manager
// keeps the time of the last attempt, so the order of requests within a test matters.
class ShowTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    ASSERT_TRUE(SetUpAdverts());
    Run(1.5);
    ASSERT_TRUE(mgr->IsRewardAdReady() && mgr->IsInterAdReady()) << "MAX fills both kinds within a second";
  }

  /// Asks for a rewarded advert; the answer lands in `rewarded`, with whether it came on the main thread.
  void AskReward() {
    // `rewarded` is not cleared here, unlike `inter` in AskInter; a test that asks twice must
    // reset it itself.
    mgr->ShowRewardAd([this](bool ok) {
      rewarded = ok;
      answeredOnMain = MainLooper::IsMainThread();
    });
  }
  /// Asks for a paced interstitial at a level; the answer lands in `inter`.
  void AskInter(int level) {
    inter.reset();
    mgr->ShowInterAdWithLevel(level, [this](bool ok, Code code) { inter = std::pair{ok, code}; });
  }

  std::optional<bool> rewarded;
  bool answeredOnMain = false;
  std::optional<std::pair<bool, Code>> inter;
};

TEST_F(ShowTest, ARewardedAdvertWatchedToItsEndPaysOnTheMainThread) {
  AskReward();
  Run(0.2);
  ASSERT_NE(device->adverts().Top(), nullptr) << "the advert view is up";
  EXPECT_FALSE(rewarded.has_value()) << "no answer while it runs";
  Run(6);
  ASSERT_TRUE(rewarded.has_value()) << "the advert closed by itself after its countdown";
  EXPECT_TRUE(*rewarded);
  EXPECT_TRUE(answeredOnMain) << "the MAX close event came on the SDK thread and was handed over";
  Run(1.5);
  EXPECT_TRUE(mgr->IsRewardAdReady()) << "the close loads the next one";
}

TEST_F(ShowTest, ARewardedAdvertClosedEarlyPaysNothing) {
  AskReward();
  Run(1);
  ASSERT_NE(device->adverts().Top(), nullptr);
  // Closing at about 1 s, before the countdown ends, must still produce an answer: false, not
  // silence.
  device->adverts().Top()->PressClose();
  Run(0.5);
  ASSERT_TRUE(rewarded.has_value());
  EXPECT_FALSE(*rewarded);
}

TEST_F(ShowTest, NoReadyRewardedAdvertAnswersFalseAtOnce) {
  AskReward();
  Run(0.1);
  // Cleared so that the value checked next can only be the second request's answer; no frame runs
  // in between.
  rewarded.reset();
  AskReward();
  ASSERT_TRUE(rewarded.has_value()) << "the only ready advert is on screen";
  EXPECT_FALSE(*rewarded);
}

TEST_F(ShowTest, InterstitialsWaitForTheUnlockLevelAndTheInterval) {
  AskInter(3);
  ASSERT_TRUE(inter.has_value());
  EXPECT_EQ(*inter, std::pair(false, Code::NoAdCondition)) << "level 3 is not above the unlock level";
  const float before = mgr->InterAdLastShowTime();

  // This request comes straight after the level refusal and is accepted, so a refusal by level
  // does not start the interval.
  AskInter(4);
  EXPECT_FALSE(inter.has_value()) << "the answer waits for the display";
  EXPECT_NE(mgr->InterAdLastShowTime(), before) << "the attempt is timed";
  Run(0.5);
  ASSERT_TRUE(inter.has_value());
  EXPECT_EQ(*inter, std::pair(true, Code::Success));

  Run(8);  // closed by itself, loaded again
  // An advert is ready again, so the refusal that follows is due to pacing and not to an empty
  // slot.
  ASSERT_TRUE(mgr->IsInterAdReady());
  AskInter(5);
  EXPECT_EQ(*inter, std::pair(false, Code::NoAdInterval)) << "well inside the 30 s";
  // The accepted attempt is now 0.5 + 8 + 22 = 30.5 s old. The refusal at 8.5 s did not restart
  // the interval, or only 22 s would have passed.
  Run(22);
  AskInter(5);
  Run(0.5);
  EXPECT_EQ(*inter, std::pair(true, Code::Success)) << "30 s after the last attempt";
}

TEST_F(ShowTest, RemovedAdvertsRefuseInterstitialsAfterThePacingTests) {
  // Set after the adverts have loaded, so the refusal comes from this flag. The manager tests
  // level and interval first and stamps the time before it looks at the flag, which is why the
  // second request gets NoAdInterval.
  KilnSDK::Ad::AdPrefs::Instance().SetRemoveAd(true);
  AskInter(4);
  EXPECT_EQ(*inter, std::pair(false, Code::NoAdConfig));
  AskInter(4);
  EXPECT_EQ(*inter, std::pair(false, Code::NoAdInterval)) << "the refused request still started the interval";
}

TEST_F(ShowTest, RevenueGoesToFirebaseAndAppsFlyerWithItsExactValues) {
  AskReward();
  Run(7);
  ASSERT_TRUE(rewarded.value_or(false));

  std::vector<host::FirebaseEvent> impressions;
  for (const host::FirebaseEvent& e : device->firebase().loggedEvents()) {
    if (e.name == "ad_impression") impressions.push_back(e);
  }
  ASSERT_EQ(impressions.size(), 1u);
  const auto& p = impressions[0].parameters;
  // The parameters are read by index below, so their count is asserted first and their order is
  // part of what is checked.
  ASSERT_EQ(p.size(), 6u);
  EXPECT_EQ(p[0].name, "ad_platform");
  EXPECT_EQ(std::get<std::string>(p[0].value), "appLovin");
  EXPECT_EQ(std::get<std::string>(p[1].value), "SimulatedNetwork");
  EXPECT_EQ(std::get<std::string>(p[2].value), "REWARDED");
  EXPECT_EQ(std::get<std::string>(p[3].value), "max-11");
  EXPECT_EQ(p[4].name, "value");
  EXPECT_EQ(std::get<double>(p[4].value), 0.002);
  EXPECT_EQ(std::get<std::string>(p[5].value), "USD");

  std::vector<host::AppsFlyerEvent> revenue;
  for (const host::AppsFlyerEvent& e : device->appsFlyer().sentEvents()) {
    if (e.name == "ad_revenue") revenue.push_back(e);
  }
  ASSERT_EQ(revenue.size(), 1u);
  // The same impression is written differently here: the revenue is text with six decimals, 0.002
  // as "0.002000", and the currency is "$" where Firebase gets "USD".
  EXPECT_EQ(revenue[0].values, (host::AppsFlyerEventValues{{"ad_platform", "appLovin"},
                                                           {"ad_source", "SimulatedNetwork"},
                                                           {"ad_format", "REWARDED"},
                                                           {"ad_unit_name", "max-11"},
                                                           {"af_revenue", "0.002000"},
                                                           {"currency", "$"}}));
}

}  // namespace
}  // namespace sdk_testing
