// The MAX stand-in: start, loads that fill, fail or stay silent after the profile's delay, and shows
// that put the advert view up, each event on the SDK's thread and never inside the call.
#include "host/sdk/max_sdk.h"

#include <gtest/gtest.h>

#include "host/advert/advert_presenter.h"
#include "host/event_log.h"
#include "tests/host/host_fixture.h"

namespace host::test {
namespace {

// MAX events come on the SDK's thread while the test reads from its own, so the counters sit in
// probes, the start result is atomic and the last values are written under the mutex.
class MaxSdkTest : public HostTest {
 protected:
  // Subscribes before InitializeSdk so that no event is missed, then sets the key. The SDK is not
  // started here: tests of the start do that themselves and the others call Init.
  MaxSdk& StartMax(DeviceProfile profile = {}) {
    Start(std::move(profile));
    MaxSdk& max = device->max();
    max.OnSdkInitializedEvent.Subscribe([this](MaxSdkConfiguration c) {
      started.Hit(HostThread::MaxSdk);
      startedOk = c.isSuccessfullyInitialized;
    });
    // Keeps the latest values only; the probe's count tells a test whether a new event came.
    max.interstitial.OnAdLoadedEvent.Subscribe([this](std::string unit, MaxAdInfo info) {
      loaded.Hit(HostThread::MaxSdk);
      std::lock_guard lock(mutex);
      lastUnit = unit;
      lastInfo = info;
    });
    max.interstitial.OnAdLoadFailedEvent.Subscribe([this](std::string, MaxErrorInfo error) {
      failed.Hit(HostThread::MaxSdk);
      std::lock_guard lock(mutex);
      lastError = error;
    });
    max.SetSdkKey("sdk-key");
    return max;
  }
  // Waits for a start with the default delay. The ASSERT leaves this helper but not the calling
  // test, which carries on with the failure recorded.
  void Init(MaxSdk& max) {
    max.InitializeSdk();
    Settle(1);
    ASSERT_TRUE(max.IsInitialized());
  }

  ThreadProbe started, loaded, failed;
  // Starts false and is set from the event's flag, so it stays false both when the start fails and
  // when no event comes.
  std::atomic<bool> startedOk{false};
  std::mutex mutex;
  std::string lastUnit;
  MaxAdInfo lastInfo;
  MaxErrorInfo lastError;
};

TEST_F(MaxSdkTest, StartsAfterItsDelayOnTheSdkThread) {
  DeviceProfile profile;
  profile.max.startDelay = 2;
  MaxSdk& max = StartMax(profile);
  max.InitializeSdk();
  // The event never comes inside the call. At 1.5 seconds the delay of 2 still runs; at 2.1 it is
  // over.
  EXPECT_EQ(started.calls, 0);
  Settle(1.5);
  EXPECT_EQ(started.calls, 0);
  EXPECT_FALSE(max.IsInitialized());
  Settle(0.6);
  EXPECT_EQ(started.calls, 1);
  EXPECT_TRUE(started.onExpected);
  EXPECT_TRUE(startedOk);
  EXPECT_TRUE(max.IsInitialized());
}

TEST_F(MaxSdkTest, AStartThatFailsOrStaysSilent) {
  for (SdkStart start : {SdkStart::Failure, SdkStart::Silent}) {
    DeviceProfile profile;
    profile.max.start = start;
    MaxSdk& max = StartMax(profile);
    max.InitializeSdk();
    Settle(5);
    // A failed start does send its event, with the flag false, while a silent one sends none. That
    // is the difference a caller can see.
    EXPECT_EQ(started.calls, start == SdkStart::Failure ? 1 : 0);
    EXPECT_FALSE(startedOk);
    EXPECT_FALSE(max.IsInitialized());
    // Each round needs its own device, and the probe outlives it, so its count is cleared for the
    // next round.
    device.reset();
    started.calls = 0;
  }
}

TEST_F(MaxSdkTest, LoadsAnswerAsTheUnitsProfileSays) {
  DeviceProfile profile;
  profile.max.defaults.delay = 1;
  profile.max.defaults.network = "Alpha";
  profile.max.defaults.revenue = 0.25;
  // Copied after the defaults were edited, so both special units also have the delay of 1 and the
  // network "Alpha".
  AdBehaviour failing = profile.max.defaults;
  failing.outcome = AdOutcome::Fail;
  failing.errorCode = 204;
  failing.message = "No fill";
  profile.max.units["inter-fail"] = failing;
  AdBehaviour silent = profile.max.defaults;
  silent.outcome = AdOutcome::Silent;
  profile.max.units["inter-silent"] = silent;
  MaxSdk& max = StartMax(profile);
  Init(max);

  max.LoadInterstitial("inter-ok");
  Settle(0);
  EXPECT_EQ(loaded.calls, 0);  // not inside the call, not before the delay
  // Completes the delay of 1 second, so the advert is now in.
  Settle(1);
  EXPECT_EQ(loaded.calls, 1);
  EXPECT_TRUE(loaded.onExpected);
  EXPECT_EQ(lastUnit, "inter-ok");
  EXPECT_EQ(lastInfo.networkName, "Alpha");
  EXPECT_DOUBLE_EQ(lastInfo.revenue, 0.25);
  EXPECT_EQ(lastInfo.adFormat, "INTER");
  EXPECT_TRUE(max.IsInterstitialReady("inter-ok"));
  // Readiness is kept per unit: a loaded "inter-ok" says nothing about another id.
  EXPECT_FALSE(max.IsInterstitialReady("inter-other"));

  max.LoadInterstitial("inter-fail");
  Settle(1);
  EXPECT_EQ(failed.calls, 1);
  EXPECT_TRUE(failed.onExpected);
  EXPECT_EQ(lastError.code, 204);
  EXPECT_EQ(lastError.message, "No fill");
  EXPECT_FALSE(max.IsInterstitialReady("inter-fail"));

  max.LoadInterstitial("inter-silent");
  // After a minute both counts stand where they were, so the silent load has produced neither
  // event.
  Settle(60);
  EXPECT_EQ(loaded.calls, 1);
  EXPECT_EQ(failed.calls, 1);
  EXPECT_FALSE(max.IsInterstitialReady("inter-silent"));
}

TEST_F(MaxSdkTest, LoadsFailBeforeTheStartAndWhileOffline) {
  DeviceProfile offline;
  offline.device.network = engine::NetworkReachability::NotReachable;
  MaxSdk& max = StartMax(offline);
  max.LoadInterstitial("inter-1");
  Settle(2);
  // Loading before the start is not ignored: the caller gets a failure event.
  EXPECT_EQ(failed.calls, 1);
  // The start succeeds without a network, so the next failure is due to being offline and not to a
  // missing start.
  Init(max);
  max.LoadInterstitial("inter-1");
  Settle(2);
  EXPECT_EQ(failed.calls, 2);
  // This code belongs to the second, offline failure, because the later event overwrites the
  // earlier one.
  EXPECT_EQ(lastError.code, -1009);
}

// Covers a whole rewarded show: the order of events, their thread, the advert view coming and
// going, and the revenue line in the log.
TEST_F(MaxSdkTest, ARewardedShowRunsTheAdvertAndReportsOnTheSdkThread) {
  DeviceProfile profile;
  profile.max.defaults.seconds = 3;
  profile.max.defaults.revenue = 0.04;
  MaxSdk& max = StartMax(profile);
  Init(max);
  ThreadProbe displayed, revenue, reward, hidden;
  std::vector<std::string> order;
  std::mutex orderMutex;
  // Runs on the SDK thread, so the list has a lock of its own.
  auto note = [&](const char* what) {
    std::lock_guard lock(orderMutex);
    order.push_back(what);
  };
  max.rewarded.OnAdDisplayedEvent.Subscribe([&](std::string, MaxAdInfo) {
    displayed.Hit(HostThread::MaxSdk);
    note("displayed");
  });
  max.rewarded.OnAdRevenuePaidEvent.Subscribe([&](std::string, MaxAdInfo info) {
    revenue.Hit(HostThread::MaxSdk);
    EXPECT_DOUBLE_EQ(info.revenue, 0.04);
    note("revenue");
  });
  max.rewarded.OnAdReceivedRewardEvent.Subscribe([&](std::string, MaxReward, MaxAdInfo) {
    reward.Hit(HostThread::MaxSdk);
    note("reward");
  });
  max.rewarded.OnAdHiddenEvent.Subscribe([&](std::string, MaxAdInfo) {
    hidden.Hit(HostThread::MaxSdk);
    note("hidden");
  });
  max.LoadRewardedAd("rew-1");
  Settle(2);
  // ASSERT, because a show without a loaded advert would make everything below meaningless.
  ASSERT_TRUE(max.IsRewardedAdReady("rew-1"));

  max.ShowRewardedAd("rew-1");
  EXPECT_FALSE(max.IsRewardedAdReady("rew-1"));  // an advert shows once
  // Half a second into a 3 second advert: it is on screen, and display and revenue have been
  // reported, but it has not closed.
  Settle(0.5);
  ASSERT_NE(device->adverts().Top(), nullptr);
  EXPECT_EQ(displayed.calls, 1);
  EXPECT_EQ(revenue.calls, 1);
  EXPECT_EQ(hidden.calls, 0);
  // The total is now 3.5 seconds, past the advert's 3.
  Settle(3);  // headless: the advert closes itself once its time is up
  EXPECT_EQ(device->adverts().Top(), nullptr);
  // The reward comes before the advert is hidden, so code that handles the hidden event can
  // already know whether it was earned.
  EXPECT_EQ(order, (std::vector<std::string>{"displayed", "revenue", "reward", "hidden"}));
  EXPECT_TRUE(displayed.onExpected && revenue.onExpected && reward.onExpected && hidden.onExpected);

  bool logged = false;
  // The log has to carry the same amount as the event, since it is another way to check earnings.
  for (const auto& line : device->events().Lines()) {
    if (line["source"] == "max" && line["event"] == "revenue" && line["revenue"] == 0.04) logged = true;
  }
  EXPECT_TRUE(logged);
}

// Three reasons a show can fail, each with its own code: nothing loaded, an advert that can't be
// displayed, and a screen already taken.
TEST_F(MaxSdkTest, ShowsThatCannotRunReportDisplayFailures) {
  DeviceProfile profile;
  AdBehaviour broken = profile.max.defaults;
  broken.outcome = AdOutcome::DisplayFail;
  broken.errorCode = -5001;
  broken.message = "Renderer crashed";
  profile.max.units["inter-broken"] = broken;
  MaxSdk& max = StartMax(profile);
  Init(max);
  std::vector<int> codes;
  std::mutex codesMutex;
  // One handler serves all units, so the order of the codes has to match the order of the shows.
  max.interstitial.OnAdDisplayFailedEvent.Subscribe([&](std::string, MaxErrorInfo error, MaxAdInfo) {
    std::lock_guard lock(codesMutex);
    codes.push_back(error.code);
  });
  max.ShowInterstitial("inter-never-loaded");
  max.LoadInterstitial("inter-broken");
  max.LoadInterstitial("inter-a");
  max.LoadInterstitial("inter-b");
  // Delivers the failure of the show above and completes the three loads.
  Settle(2);
  max.ShowInterstitial("inter-broken");
  // The broken advert doesn't keep the screen, so "inter-a" can be shown straight after it.
  max.ShowInterstitial("inter-a");
  Settle(0);
  max.ShowInterstitial("inter-b");  // while inter-a is on screen
  Settle(0);
  // In order: -24 for the unit never loaded, -5001 from the profile, and -23 for "inter-b" while
  // "inter-a" is still up.
  EXPECT_EQ(codes, (std::vector<int>{-24, -5001, -23}));
}

TEST_F(MaxSdkTest, BannersLoadWhenCreatedAndEarnWhenShown) {
  MaxSdk& max = StartMax();
  Init(max);
  ThreadProbe bannerLoaded, bannerRevenue;
  max.banner.OnAdLoadedEvent.Subscribe([&](std::string, MaxAdInfo) { bannerLoaded.Hit(HostThread::MaxSdk); });
  max.banner.OnAdRevenuePaidEvent.Subscribe([&](std::string, MaxAdInfo) { bannerRevenue.Hit(HostThread::MaxSdk); });
  // Creating the banner also starts its load, so no load call follows.
  max.CreateBanner("banner-1", MaxBannerPosition::BottomCenter);
  max.SetBannerBackgroundColor("banner-1", engine::Color{1, 1, 1, 0});
  Settle(2);
  EXPECT_EQ(bannerLoaded.calls, 1);
  // A loaded banner earns nothing until it is shown.
  EXPECT_EQ(bannerRevenue.calls, 0);
  max.ShowBanner("banner-1");
  Settle(0);
  EXPECT_EQ(bannerRevenue.calls, 1);
  max.StopBannerAutoRefresh("banner-1");
  auto state = max.bannerState("banner-1");
  ASSERT_TRUE(state.has_value());
  EXPECT_TRUE(state->shown);
  EXPECT_FALSE(state->autoRefresh);
  EXPECT_FLOAT_EQ(state->background.a, 0);
  // An id that was never created has no state at all, rather than a default one.
  EXPECT_FALSE(max.bannerState("banner-2").has_value());
}

}  // namespace
}  // namespace host::test
