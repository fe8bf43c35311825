// The IronSource stand-in: events on the main thread at the start of a frame, impressions on the SDK
// thread, and the one interstitial and rewarded video per app.
#include "host/sdk/ironsource_sdk.h"

#include <gtest/gtest.h>

#include "host/advert/advert_presenter.h"
#include "tests/host/host_fixture.h"

namespace host::test {
namespace {

// Start events are counted on the main thread while impressions arrive on the SDK's own thread, so
// the impression fields are guarded by the mutex.
class IronSourceTest : public HostTest {
 protected:
  // Subscribes before the caller runs Init, so the start event can't be missed. Init is left to
  // the test, which may want to do something first.
  IronSourceSdk& StartIronSource(DeviceProfile profile = {}) {
    Start(std::move(profile));
    IronSourceSdk& sdk = device->ironSource();
    sdk.onSdkInitializationCompletedEvent.Subscribe([this] { started.Hit(HostThread::Main); });
    sdk.onImpressionDataReadyEvent.Subscribe([this](IronSourceImpressionData data) {
      impressions.Hit(HostThread::IronSourceSdk);
      std::lock_guard lock(mutex);
      // Units collect in order of arrival, while `revenue` holds the latest impression's value.
      units.push_back(data.adUnit);
      revenue = data.revenue;
    });
    return sdk;
  }
  ThreadProbe started, impressions;
  std::mutex mutex;
  std::vector<std::string> units;
  double revenue = 0;
};

TEST_F(IronSourceTest, StartsOnTheMainThreadAndNeverReportsAFailedStart) {
  IronSourceSdk& sdk = StartIronSource();
  // Set before Init, and still in force after the start.
  sdk.SetManualLoadRewardedVideo(true);
  sdk.Init("app-key");
  // Init returns before the event: it comes with a later frame, even when the start succeeds.
  EXPECT_EQ(started.calls, 0);
  Settle(1);
  EXPECT_EQ(started.calls, 1);
  EXPECT_TRUE(started.onExpected);
  EXPECT_TRUE(sdk.manualRewardedVideo());
  EXPECT_EQ(sdk.appKey(), "app-key");

  // The probe belongs to the fixture and keeps its count across devices, so it is zeroed together
  // with the reset.
  device.reset();
  started.calls = 0;
  DeviceProfile failing;
  failing.ironSource.start = SdkStart::Failure;
  StartIronSource(failing).Init("app-key");
  // There is no event for a failed start, so a caller that waits for one needs its own timeout.
  Settle(10);
  EXPECT_EQ(started.calls, 0);
}

TEST_F(IronSourceTest, ARewardedVideoRunsFromReadyToClosedWithItsImpressionOnTheSdkThread) {
  DeviceProfile profile;
  profile.ironSource.defaults.revenue = 0.03;
  profile.ironSource.defaults.seconds = 2;
  IronSourceSdk& sdk = StartIronSource(profile);
  sdk.Init("app-key");
  Settle(1);
  // The subscriptions hold these probes by reference, so they are declared outside the lambdas and
  // live to the end of the test.
  ThreadProbe ready, opened, rewarded, closed;
  sdk.onRewardedVideoAdReadyEvent.Subscribe([&] { ready.Hit(HostThread::Main); });
  sdk.onRewardedVideoAdOpenedEvent.Subscribe([&] { opened.Hit(HostThread::Main); });
  sdk.onRewardedVideoAdRewardedEvent.Subscribe([&](IronSourcePlacement p) {
    rewarded.Hit(HostThread::Main);
    EXPECT_EQ(p.rewardAmount, 1);
  });
  sdk.onRewardedVideoAdClosedEvent.Subscribe([&] { closed.Hit(HostThread::Main); });
  sdk.LoadRewardedVideo();
  // Long enough for the load to answer. The interstitial has its own readiness, which the video's
  // load leaves alone.
  Settle(1.1);
  EXPECT_EQ(ready.calls, 1);
  EXPECT_TRUE(sdk.IsRewardedVideoAvailable());
  EXPECT_FALSE(sdk.IsInterstitialReady());

  sdk.ShowRewardedVideo();
  // The advert lasts 2 seconds, so 3 cover opening, reward and closing.
  Settle(3);
  EXPECT_EQ(opened.calls, 1);
  EXPECT_EQ(rewarded.calls, 1);
  EXPECT_EQ(closed.calls, 1);
  EXPECT_TRUE(ready.onExpected && opened.onExpected && rewarded.onExpected && closed.onExpected);
  // The show yields exactly one impression, and unlike the four events above it comes on the SDK
  // thread.
  EXPECT_EQ(impressions.calls, 1);
  EXPECT_TRUE(impressions.onExpected);
  EXPECT_EQ(units, std::vector<std::string>{"rewarded_video"});
  EXPECT_DOUBLE_EQ(revenue, 0.03);
  // The show has used the loaded video up.
  EXPECT_FALSE(sdk.IsRewardedVideoAvailable());
}

TEST_F(IronSourceTest, FailuresCarryTheProfilesMessage) {
  DeviceProfile profile;
  AdBehaviour failing = profile.ironSource.defaults;
  failing.outcome = AdOutcome::Fail;
  failing.errorCode = 509;
  failing.message = "No ads to show";
  // Loads take no unit id here, so the profile is keyed by the format's name.
  profile.ironSource.units["interstitial"] = failing;
  IronSourceSdk& sdk = StartIronSource(profile);
  std::vector<std::string> errors;
  sdk.onInterstitialAdLoadFailedEvent.Subscribe([&](IronSourceError e) { errors.push_back(e.description); });
  // The prefix keeps load and show failures apart in the one list.
  sdk.onInterstitialAdShowFailedEvent.Subscribe([&](IronSourceError e) { errors.push_back("show: " + e.description); });
  sdk.LoadInterstitial();  // before the start
  // Lets the early failure arrive before Init, so it is certain to be the first entry.
  Settle(0);
  sdk.Init("app-key");
  Settle(1);
  sdk.LoadInterstitial();
  Settle(2);
  // Nothing was loaded, so the show fails too, and it carries the same profile message as the
  // failed load.
  sdk.ShowInterstitial();
  Settle(0);
  // ASSERT guards the indexing below.
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[0], "The SDK is not initialised");
  EXPECT_EQ(errors[1], "No ads to show");
  EXPECT_EQ(errors[2], "show: No ads to show");
}

TEST_F(IronSourceTest, ALoadedBannerShowsAndEarns) {
  IronSourceSdk& sdk = StartIronSource();
  sdk.Init("app-key");
  Settle(1);
  int loaded = 0;
  sdk.onBannerAdLoadedEvent.Subscribe([&] { ++loaded; });
  // A banner needs no separate show call: once loaded it is on screen and has produced its
  // impression.
  sdk.LoadBanner(IronSourceBannerSize::Banner, IronSourceBannerPosition::Bottom);
  Settle(1.1);
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(sdk.bannerShown());
  EXPECT_EQ(units, std::vector<std::string>{"banner"});
  sdk.HideBanner();
  // Hiding takes effect within the call, with no wait needed.
  EXPECT_FALSE(sdk.bannerShown());
}

}  // namespace
}  // namespace host::test
