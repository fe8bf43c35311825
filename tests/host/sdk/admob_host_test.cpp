// App-open adverts through the host activity's methods, with the listener called on the UI thread.
#include "host/sdk/admob_host.h"

#include <gtest/gtest.h>

#include <mutex>

#include "host/android/host_names.h"
#include "host/java/java_object.h"
#include "host/java/java_proxy.h"
#include "tests/host/host_fixture.h"

namespace host::test {
namespace {

using jni::JavaObject;

// Handlers run on whichever thread the host uses for the listener, while the test body reads the
// results, so the record and the thread flag are written under one mutex. A call is kept as one
// line of text, which lets a test compare the whole history, order included, with a single list.
class AdMobHostTest : public HostTest {
 protected:
  // A listener proxy that records each call and whether it came on the UI thread.
  JavaObject Listener() {
    // One handler per listener method. The lambdas capture `this`, so the fixture has to outlive
    // any call the proxy can still receive.
    jni::ProxyHandlers handlers;
    for (const char* method : {"onInitializationComplete", "onOpenAdLoaded", "onOpenAdShowedFullScreenContent",
                               "onOpenAdDismissedFullScreenContent", "onOpenAdClicked"}) {
      // `method` is copied as a pointer, which stays good after the loop because it points at a
      // string literal.
      handlers[method] = [this, method](const jni::Args&) { Note(method); };
    }
    for (const char* method : {"onOpenAdFailedToLoad", "onOpenAdFailedToShowFullScreenContent"}) {
      // The code and the message go into the recorded line, so code 3 with "No fill." becomes
      // "onOpenAdFailedToLoad 3 No fill.".
      handlers[method] = [this, method](const jni::Args& a) {
        Note(std::string(method) + " " + std::to_string(a.Int(0)) + " " + a.String(1));
      };
    }
    // The amount arrives as a whole number of millionths of the currency unit: a revenue of 0.0125
    // is noted as 12500.
    handlers["onOpenAdPaidEvent"] = [this](const jni::Args& a) {
      Note("paid " + a.String(0) + " " + std::to_string(a.Long(1)) + " " + std::to_string(a.Int(2)));
    };
    auto proxy = jni::JavaProxy::Create(kAdMobListenerInterface, std::move(handlers));
    // EXPECT rather than ASSERT, because ASSERT returns without a value and so does not compile in
    // a function that returns an object.
    EXPECT_TRUE(proxy.Ok()) << proxy.ErrorText();
    return *proxy;
  }
  void Note(std::string call) {
    std::lock_guard lock(mutex);
    calls.push_back(std::move(call));
    // The flag is raised and never lowered, so one check at the end of a test covers every call
    // before it.
    if (!device->IsOn(HostThread::AndroidUi)) offUiThread = true;
  }
  std::vector<std::string> Calls() {
    std::lock_guard lock(mutex);
    // Returns a copy made under the lock, so the caller can compare it while further calls arrive.
    return calls;
  }

  std::mutex mutex;
  std::vector<std::string> calls;
  bool offUiThread = false;
};

// Follows one advert from start to dismissal, checking readiness at each stage and the full list
// of listener calls at the end.
TEST_F(AdMobHostTest, LoadsAndShowsThroughTheActivityWithTheListenerOnTheUiThread) {
  DeviceProfile profile;
  profile.adMob.defaults.revenue = 0.0125;
  profile.adMob.defaults.seconds = 2;
  Start(profile);
  JavaObject activity = *jni::CurrentActivity();
  ASSERT_TRUE(activity.Call("InitAdMobAds", Listener()).Ok());
  Settle(1);
  EXPECT_EQ(Calls(), std::vector<std::string>{"onInitializationComplete"});

  // Nothing is loaded yet, so both answers are false. The refused show also reaches the listener
  // with nothing, which the exact list at the end confirms.
  EXPECT_FALSE(*activity.Call<bool>("CheckAppOpenAdReady"));
  EXPECT_FALSE(*activity.Call<bool>("TryShowAppOpenAd"));
  ASSERT_TRUE(activity.Call("LoadAppOpenAd", "open-unit", 1).Ok());
  Settle(1);
  EXPECT_TRUE(*activity.Call<bool>("CheckAppOpenAdReady"));
  // The second argument of LoadAppOpenAd is the orientation, and it has to arrive at the SDK
  // unchanged.
  EXPECT_EQ(device->adMob().lastOrientation(), 1);

  EXPECT_TRUE(*activity.Call<bool>("TryShowAppOpenAd"));
  // Showing uses the advert up at once: readiness is false before any time has passed.
  EXPECT_FALSE(*activity.Call<bool>("CheckAppOpenAdReady"));
  // The advert runs for 2 seconds, so 3 are enough for the dismissal to be recorded as well.
  Settle(3);
  EXPECT_EQ(Calls(),
            (std::vector<std::string>{"onInitializationComplete", "onOpenAdLoaded", "onOpenAdShowedFullScreenContent",
                                      "paid USD 12500 3", "onOpenAdDismissedFullScreenContent"}));
  EXPECT_FALSE(offUiThread);
}

TEST_F(AdMobHostTest, FailuresAndSilenceFollowTheProfile) {
  DeviceProfile profile;
  // Starting from a copy of the defaults keeps the other settings, such as the delay, and changes
  // just the outcome. Units without an entry of their own follow the defaults.
  AdBehaviour failing = profile.adMob.defaults;
  failing.outcome = AdOutcome::Fail;
  failing.errorCode = 3;
  failing.message = "No fill.";
  profile.adMob.units["open-fail"] = failing;
  AdBehaviour silent = profile.adMob.defaults;
  silent.outcome = AdOutcome::Silent;
  profile.adMob.units["open-silent"] = silent;
  AdBehaviour broken = profile.adMob.defaults;
  broken.outcome = AdOutcome::DisplayFail;
  broken.errorCode = 1;
  broken.message = "The ad can not be shown";
  profile.adMob.units["open-broken"] = broken;
  Start(profile);
  JavaObject activity = *jni::CurrentActivity();
  EXPECT_TRUE(activity.Call("InitAdMobAds", Listener()).Ok());
  Settle(1);

  EXPECT_TRUE(activity.Call("LoadAppOpenAd", "open-fail", 2).Ok());
  Settle(2);
  EXPECT_TRUE(activity.Call("LoadAppOpenAd", "open-silent", 1).Ok());
  // A long wait shows that the silent unit neither loads nor fails; its load simply stays open.
  Settle(30);
  EXPECT_FALSE(*activity.Call<bool>("CheckAppOpenAdReady"));
  // The call itself still succeeds, so a caller can't tell from the result that the load was
  // ignored.
  EXPECT_TRUE(activity.Call("LoadAppOpenAd", "open-broken", 1).Ok());  // still loading the silent one: ignored
  Settle(2);
  // One list covers all three loads: the failing one adds its line, the silent and the ignored one
  // add none.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"onInitializationComplete", "onOpenAdFailedToLoad 3 No fill."}));
}

TEST_F(AdMobHostTest, AnAdvertThatFailsToDisplay) {
  DeviceProfile profile;
  profile.adMob.defaults.outcome = AdOutcome::DisplayFail;
  profile.adMob.defaults.errorCode = 1;
  profile.adMob.defaults.message = "The ad can not be shown";
  Start(profile);
  JavaObject activity = *jni::CurrentActivity();
  EXPECT_TRUE(activity.Call("InitAdMobAds", Listener()).Ok());
  // No wait between starting and loading; the 2 seconds that follow cover both.
  EXPECT_TRUE(activity.Call("LoadAppOpenAd", "open-1", 1).Ok());
  Settle(2);
  // With DisplayFail the load succeeds and the show is accepted, so the answer is true. The
  // failure reaches the caller through the listener alone.
  EXPECT_TRUE(*activity.Call<bool>("TryShowAppOpenAd"));
  Settle(0);
  EXPECT_EQ(Calls().back(), "onOpenAdFailedToShowFullScreenContent 1 The ad can not be shown");
}

TEST_F(AdMobHostTest, TheActivityWantsItsOwnListenerInterface) {
  Start();
  JavaObject activity = *jni::CurrentActivity();
  // A Runnable is a valid Java object of the wrong interface, so the method lookup by argument
  // type finds no match and the call fails with an error instead of reaching the SDK.
  auto runnable = jni::MakeRunnable([] {});
  EXPECT_NE(activity.Call("InitAdMobAds", *runnable).ErrorText().find("NoSuchMethodError"), std::string::npos);
}

}  // namespace
}  // namespace host::test
