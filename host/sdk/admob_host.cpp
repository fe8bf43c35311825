/*
 * Serves one app-open advert at a time: Initialize stores the listener, Load fills a single slot,
 * and TryShow empties it and puts the advert up. The shared advert simulation decides the answers,
 * which come back on the Android UI thread, are logged and then told to the listener. The mutex
 * guards the listener, the flags and the slot. Scheduled closures capture this, so the object must
 * outlive them.
 */
#include "host/sdk/admob_host.h"

#include <cmath>

#include "engine/base/log.h"
#include "host/android/java_support.h"
#include "host/event_log.h"
#include "host/host.h"
#include "host/sdk/ad_simulation.h"

namespace host {
namespace {

const char kSource[] = "admob";
// AdMob's own error codes.
const NetworkErrors kErrors{{2, "Network error"}, {2, "Another full-screen ad is showing"}};
constexpr int32_t kPrecise = 3;

}  // namespace

AdMobHost::AdMobHost(Host& host) : host_(host) {}

void AdMobHost::Tell(std::string method, std::vector<jni::Value> args) {
  jni::ObjectPtr listener;
  {
    // The listener is copied under the lock and called after its release, so it can call back into
    // this class, for example TryShow from onOpenAdLoaded, without deadlocking on the
    // non-recursive mutex.
    std::lock_guard lock(mutex_);
    listener = listener_;
  }
  android::CallListener(listener, method, std::move(args));
}

void AdMobHost::Initialize(jni::ObjectPtr listener) {
  {
    std::lock_guard lock(mutex_);
    // A repeated call still replaces the listener, and later events go to the new one, but the
    // start is not repeated: if it has already completed, the new listener hears no
    // onInitializationComplete.
    listener_ = std::move(listener);
    if (starting_) return;
    starting_ = true;
  }
  host_.events().Write(kSource, "start");
  const AdNetworkProfile& network = host_.profile().adMob;
  // AdMob's start has no failure: it completes or stays silent.
  if (network.start != SdkStart::Success) return;
  host_.After(network.startDelay, HostThread::AndroidUi, [this] {
    host_.events().Write(kSource, "started");
    Tell("onInitializationComplete");
  });
}

void AdMobHost::Load(const std::string& unitId, int orientation) {
  {
    std::lock_guard lock(mutex_);
    // Recorded before the checks below, so the last unit and orientation reflect the latest
    // request even when it is refused.
    lastUnitId_ = unitId;
    lastOrientation_ = orientation;
    // Only a listener is required here, not a completed start.
    if (!listener_) {
      engine::Log::Error("AdMob: LoadAppOpenAd before InitAdMobAds; nobody would hear the answer");
      return;
    }
    // A request during a pending load is dropped without a callback, even when it names another
    // unit.
    if (loading_) return;
    loading_ = true;
    // Starting a load gives up the advert already held, so IsReady() is false until the fill, and
    // stays false if the load fails.
    ready_.reset();
  }
  LogAdvert(host_, kSource, "load", unitId, {{"kind", "appOpen"}, {"orientation", orientation}});
  const AdBehaviour& behaviour = host_.profile().adMob.For(unitId, "appOpen");
  AnswerLoad(host_, HostThread::AndroidUi, behaviour, kErrors,
             {[this, unitId, network = behaviour.network] {
                {
                  // The slot is filled and loading_ cleared before the listener is told, so from
                  // inside onOpenAdLoaded it can show this advert or start another load.
                  std::lock_guard lock(mutex_);
                  loading_ = false;
                  ready_ = unitId;
                }
                LogAdvert(host_, kSource, "loaded", unitId, {{"network", network}});
                Tell("onOpenAdLoaded");
              },
              [this, unitId](const AdError& error) {
                {
                  std::lock_guard lock(mutex_);
                  loading_ = false;
                }
                LogAdvert(host_, kSource, "load_failed", unitId, {{"code", error.code}, {"message", error.message}});
                Tell("onOpenAdFailedToLoad", {int32_t{error.code}, error.message});
              }});
}

bool AdMobHost::IsReady() const {
  std::lock_guard lock(mutex_);
  return ready_.has_value();
}

bool AdMobHost::TryShow() {
  std::string unitId;
  {
    std::lock_guard lock(mutex_);
    // Checking and emptying the slot under one lock means two simultaneous calls cannot both show
    // the same advert. The advert is used up even if it then fails to display, so another Load is
    // needed.
    if (!ready_) return false;
    unitId = *ready_;
    ready_.reset();
  }
  const AdBehaviour& behaviour = host_.profile().adMob.For(unitId, "appOpen");
  ShowEvents show;
  show.displayed = [this, unitId, behaviour] {
    LogAdvert(host_, kSource, "shown", unitId, {{"network", behaviour.network}});
    Tell("onOpenAdShowedFullScreenContent");
    // Revenue is converted to millionths and rounded, because truncating a product just below a
    // whole number would lose one unit: 0.0125 becomes 12500.
    const auto micros = static_cast<int64_t>(std::llround(behaviour.revenue * 1e6));
    LogAdvert(host_, kSource, "revenue", unitId,
              {{"network", behaviour.network}, {"revenue", behaviour.revenue}, {"currency", "USD"}});
    // The C++ types choose the Java ones: micros is an int64_t and travels as a long, kPrecise is
    // an int32_t and travels as an int.
    Tell("onOpenAdPaidEvent", {std::string("USD"), micros, kPrecise});
  };
  show.displayFailed = [this, unitId](const AdError& error) {
    LogAdvert(host_, kSource, "show_failed", unitId, {{"code", error.code}, {"message", error.message}});
    Tell("onOpenAdFailedToShowFullScreenContent", {int32_t{error.code}, error.message});
  };
  show.clicked = [this, unitId] {
    LogAdvert(host_, kSource, "clicked", unitId);
    Tell("onOpenAdClicked");
  };
  show.closed = [this, unitId] {
    LogAdvert(host_, kSource, "closed", unitId);
    Tell("onOpenAdDismissedFullScreenContent");
  };
  // The rewarded event is left empty, so this listener is never told of a reward.
  ShowLoadedAdvert(host_, HostThread::AndroidUi, AdvertKind::AppOpen, behaviour, kErrors, std::move(show));
  // True means the advert was handed over, not that it is on screen; a display failure reaches the
  // listener later.
  return true;
}

std::string AdMobHost::lastUnitId() const {
  std::lock_guard lock(mutex_);
  return lastUnitId_;
}

int AdMobHost::lastOrientation() const {
  std::lock_guard lock(mutex_);
  return lastOrientation_;
}

}  // namespace host
