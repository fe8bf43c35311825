/*
 * Builds the Java object that the host calls with AdMob results. Each Java method name is mapped
 * to a handler that reads its arguments, posts a task and raises the matching static event from
 * that task. The names must match the methods of the Java interface, as calls are matched by text.
 */
#include "sdk/ads/admob/admob_listener.h"

#include "framework/core/main_looper.h"
#include "host/android/host_names.h"
#include "host/java/java_proxy.h"

namespace KilnSDK::Ad::AdMobAd {
namespace {

using host::jni::Args;


// The posted task holds the event by reference, which works because the events are static members;
// a shorter-lived event would dangle.
host::jni::ProxyHandler Raises(host::EventStream<>& event) {
  return [&event](const Args&) { MainLooper::Post([&event] { event.Raise(); }); };
}

host::jni::ProxyHandler RaisesError(host::EventStream<int, std::string>& event) {
  return [&event](const Args& a) {
    // Code and message are copied out before posting, so the task does not depend on the call's
    // arguments.
    MainLooper::Post([&event, code = a.Int(0), message = a.String(1)] { event.Raise(code, message); });
  };
}

}  // namespace

engine::Result<host::jni::JavaObject> AdMobListener::Create() {
  return host::jni::JavaProxy::Create(
      host::kAdMobListenerInterface,
      {{"onInitializationComplete", Raises(OnInitializationComplete)},
       {"onOpenAdLoaded", Raises(OnOpenAdLoaded)},
       {"onOpenAdFailedToLoad", RaisesError(OnOpenAdFailedToLoad)},
       {"onOpenAdShowedFullScreenContent", Raises(OnOpenAdShowedFullScreenContent)},
       {"onOpenAdFailedToShowFullScreenContent", RaisesError(OnOpenAdFailedToShowFullScreenContent)},
       {"onOpenAdDismissedFullScreenContent", Raises(OnOpenAdDismissedFullScreenContent)},
       {"onOpenAdClicked", Raises(OnOpenAdClicked)},
       {"onOpenAdPaidEvent", [](const Args& a) {
          // The argument order is fixed: currency code, millionths, precision.
          MainLooper::Post([value = AdValue{a.String(0), a.Long(1), a.Int(2)}] { OnOpenAdPaidEvent.Raise(value); });
        }}});
}

}  // namespace KilnSDK::Ad::AdMobAd
