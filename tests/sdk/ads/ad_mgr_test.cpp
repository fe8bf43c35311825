// The single-platform manager on MAX alone: the first record and entries by position, the reward's
// interval restart, the banner path and the app-open path that MAX cannot serve.
#include "sdk/ads/ad_mgr.h"

#include <gtest/gtest.h>

#include "engine/core/input.h"
#include "framework/core/notice_center.h"
#include "framework/ui/view_routines.h"
#include "host/sdk/max_sdk.h"
#include "sdk/ads/ad_prefs.h"
#include "ads_fixture.h"

namespace sdk_testing {
namespace {

using KilnSDK::Ad::AdMgr;
using KilnSDK::Ad::AdPrefs;
using KilnSDK::Ad::EAdType;

// Two records (the first is taken whatever the channel); entries stand for banner (0) and
// interstitial (1) by position, whatever their ad_type texts say.
constexpr const char* kTwoRecords = R"([
  {"reward_virtual_id": 21, "utm_source": "elsewhere", "ad_config": [
    {"ad_type": "inter", "ad_switch": "1", "ad_virtual_id": 20},
    {"ad_type": "banner", "ad_switch": "1", "ad_virtual_id": 22, "ad_finish_show": 2, "ad_split": 40}]},
  {"reward_virtual_id": 99, "utm_source": "default", "ad_config": []}])";

// Drives one AdMgr through set-up, loading and showing on the virtual clock. Most tests call
// SetUpSingle, which starts the phone before it makes the manager, then step time with Run and
// read the answers from captured optionals. The app-open test makes its managers itself, because
// it takes another set-up path. The manager is the one the test owns, not the base fixture's
// `mgr`.
class AdMgrTest : public AdsTest {
 protected:
  // Returns the answer that InitWith772 gave. If none comes before PumpUntil gives up, the
  // expectation fails and the result is false. `loadBanner` decides whether the entry at position
  // 0 gets a module.
  bool SetUpSingle(bool loadBanner) {
    Start(profile);
    single = std::make_unique<AdMgr>();
    single->Init();
    modules = ModulesApi();
    std::optional<bool> done;
    single->InitWith772(kTwoRecords, *modules, [&](bool ok) { done = ok; }, false, loadBanner);
    EXPECT_TRUE(PumpUntil([&] { return done.has_value(); }));
    return done.value_or(false);
  }
  void TearDown() override {
    // The manager goes first, while the engine and phone it works with still exist; the base
    // TearDown then takes those down.
    single.reset();
    AdsTest::TearDown();
  }
  std::unique_ptr<AdMgr> single;
};

TEST_F(AdMgrTest, UsesTheFirstRecordAndItsEntriesByPosition) {
  ASSERT_TRUE(SetUpSingle(false));
  ASSERT_NE(single->ModuleOf(EAdType::Reward), nullptr);
  // The backend turns virtual id N into "max-N", so 21 from the first record gives "max-21" and 99
  // from the second would give "max-99".
  EXPECT_EQ(single->ModuleOf(EAdType::Reward)->ad_id, "max-21") << "the first record, not the default one";
  EXPECT_EQ(single->ModuleOf(EAdType::Banner), nullptr) << "the banner entry is skipped without banners";
  ASSERT_NE(single->ModuleOf(EAdType::Interstitial), nullptr);
  EXPECT_EQ(single->ModuleOf(EAdType::Interstitial)->ad_id, "max-22") << "the second entry is the interstitial";
  Run(1.5);
  EXPECT_TRUE(single->IsRewardAdReady());
  EXPECT_TRUE(single->IsInterAdReady());
}

TEST_F(AdMgrTest, APaidRewardRestartsTheInterstitialInterval) {
  ASSERT_TRUE(SetUpSingle(false));
  Run(1.5);
  std::optional<bool> reward;
  single->ShowRewardAd([&](bool ok) { reward = ok; }, true);
  Run(7);
  ASSERT_EQ(reward, std::optional<bool>(true));
  Run(1.5);
  ASSERT_TRUE(single->IsInterAdReady());
  std::optional<bool> inter;
  // Level 3 is above this entry's unlock level of 2, so the interval is what refuses the request.
  // No interstitial has been shown yet, so the reward must have started it.
  single->ShowInterAdWithLevel(3, [&](bool ok) { inter = ok; });
  EXPECT_EQ(inter, std::optional<bool>(false)) << "within 40 s of the paid reward";
  // The reward was answered before its 7 s run ended. The rest of that run, the 1.5 s and these 38
  // s together pass the 40 s split.
  Run(38);  // 40 s after the reward's answer
  inter.reset();
  single->ShowInterAdWithLevel(3, [&](bool ok) { inter = ok; });
  Run(0.5);
  EXPECT_EQ(inter, std::optional<bool>(true));
}

TEST_F(AdMgrTest, TheBannerShowsWhileWantedAndHidesWithoutLosingItsUnit) {
  ASSERT_TRUE(SetUpSingle(true));
  ASSERT_NE(single->ModuleOf(EAdType::Banner), nullptr);
  const std::string unit = single->ModuleOf(EAdType::Banner)->ad_id;
  EXPECT_EQ(unit, "max-20");
  Run(1.5);
  single->TurnBanner(true);
  // The second call checks that requests do not add up: two on and one off still leave the banner
  // hidden.
  single->TurnBanner(true);
  std::optional<host::MaxBannerState> banner = device->max().bannerState(unit);
  ASSERT_TRUE(banner.has_value()) << "made when MAX started";
  EXPECT_TRUE(banner->shown);
  EXPECT_EQ(banner->position, host::MaxBannerPosition::BottomCenter);
  EXPECT_EQ(banner->background.a, 0.0f) << "a transparent background";
  single->TurnBanner(false);
  EXPECT_FALSE(device->max().bannerState(unit)->shown);
  EXPECT_FALSE(single->BannerDisplay());
}

TEST_F(AdMgrTest, TheDebugRoutineOpensTheMediationDebuggerOnTheBackKeyUntilItsManagerGoes) {
  ASSERT_TRUE(SetUpSingle(false));
  Run(0.5);
  ViewRoutines::Start(single->DebugRoutine());
  Run(0.2);
  EXPECT_EQ(device->max().debuggerOpened(), 0) << "only the back key opens it";
  auto pressBack = [&] {
    // Key down and key up are both queued, and the frames run afterwards let the routine see them.
    engine::Input::QueueKey(engine::KeyCode::Escape, true);
    engine::Input::QueueKey(engine::KeyCode::Escape, false);
    Run(0.1);
  };
  pressBack();
  EXPECT_EQ(device->max().debuggerOpened(), 1);
  // The routine was handed to ViewRoutines and is still registered there when its manager is
  // destroyed, so the next key press shows whether it notices.
  single.reset();
  pressBack();
  EXPECT_EQ(device->max().debuggerOpened(), 1) << "the routine ends with its manager";
}

TEST_F(AdMgrTest, TheAppOpenPathSendsItsNoticeOnlyOnTheFirstLaunch) {
  int notices = 0;
  NoticeAction count{std::function<void(int, const std::any&)>([&](int, const std::any&) { ++notices; })};
  NoticeCenter::Instance().Register(110, count);
  Start(profile);
  single = std::make_unique<AdMgr>();
  single->Init();
  single->InitSDKWtihAppOpenAd(110);
  Settle(1);
  EXPECT_EQ(notices, 1) << "launch 1";

  // The launch count is kept in AdPrefs, not in the manager, so a new manager on the same stores
  // counts as launch 2.
  single = std::make_unique<AdMgr>();
  single->Init();
  single->InitSDKWtihAppOpenAd(110);
  Settle(14);
  EXPECT_EQ(notices, 1) << "from launch 2 on MAX has no app-open unit: nothing follows";
  EXPECT_EQ(AdPrefs::Instance().OpenGameTimes(), 2);
  // The action writes to the local `notices`, so it must be unregistered before the test returns.
  NoticeCenter::Instance().Remove(110, count);
}

}  // namespace
}  // namespace sdk_testing
