/*
 * Turns load and show requests for three advert kinds into events whose outcome the device profile
 * decides. Init must complete before a load can succeed, and a full-screen show needs a completed
 * load; Load and Show keep that order through initialized_ and the per-kind loading and ready
 * flags, all guarded by mutex_. AnswerLoad and ShowLoadedAdvert take lambdas that update the
 * flags, write the log and raise the public event streams. Events are raised with the mutex
 * released, so a handler may call the SDK again.
 */
#include "host/sdk/ironsource_sdk.h"

#include "engine/base/log.h"
#include "host/event_log.h"

namespace host {
namespace {

const char kSource[] = "ironsource";
// IronSource's own error codes.
const NetworkErrors kErrors{{520, "No internet connection"}, {1036, "An ad is already showing"}};
const AdError kNotInitialized{508, "The SDK is not initialised"};
const AdError kNotReady{509, "No ads to show"};

// Callers pass a cast Kind as the index, so the array order must match that enum: 1 gives
// rewarded.
const char* KindName(int kind) {
  static const char* const kNames[] = {"interstitial", "rewarded", "banner"};
  return kNames[kind];
}

IronSourceError ErrorOf(const AdError& error) { return {error.code, error.message}; }

}  // namespace

IronSourceSdk::IronSourceSdk(Host& host) : host_(host) {}

void IronSourceSdk::Main(std::function<void()> event) { host_.Post(HostThread::Main, std::move(event)); }

void IronSourceSdk::SetManualLoadRewardedVideo(bool manual) {
  std::lock_guard lock(mutex_);
  manualRewarded_ = manual;
}

// Once a key was accepted a second call does nothing, even with another key, because starting_ is
// never reset. An empty key leaves starting_ false, so a later call can still start the SDK.
void IronSourceSdk::Init(std::string appKey) {
  {
    std::lock_guard lock(mutex_);
    if (starting_) return;
    if (appKey.empty()) {
      engine::Log::Error("IronSource: no app key; the SDK does not start");
      return;
    }
    appKey_ = std::move(appKey);
    starting_ = true;
  }
  host_.events().Write(kSource, "start");
  const AdNetworkProfile& network = host_.profile().ironSource;
  // The SDK has no failed start: it either completes or stays silent.
  if (network.start != SdkStart::Success) return;
  // The flag is set before the event, so a handler that loads an advert at once is not turned
  // away.
  host_.After(network.startDelay, HostThread::Main, [this] {
    {
      std::lock_guard lock(mutex_);
      initialized_ = true;
    }
    host_.events().Write(kSource, "started");
    onSdkInitializationCompletedEvent.Raise();
  });
}

void IronSourceSdk::SetUserId(std::string userId) {
  std::lock_guard lock(mutex_);
  userId_ = std::move(userId);
}

std::string IronSourceSdk::appKey() const {
  std::lock_guard lock(mutex_);
  return appKey_;
}

std::string IronSourceSdk::userId() const {
  std::lock_guard lock(mutex_);
  return userId_;
}

bool IronSourceSdk::manualRewardedVideo() const {
  std::lock_guard lock(mutex_);
  return manualRewarded_;
}

bool IronSourceSdk::bannerShown() const {
  std::lock_guard lock(mutex_);
  return bannerShown_;
}

// Without unit ids, the kind's name serves as both arguments of the lookup.
const AdBehaviour& IronSourceSdk::BehaviourOf(Kind kind) const {
  const char* name = KindName(static_cast<int>(kind));
  return host_.profile().ironSource.For(name, name);
}

// The adUnit text and the instance id name the same kind differently: a rewarded video gives
// rewarded_video and rewarded-instance.
IronSourceImpressionData IronSourceSdk::ImpressionOf(Kind kind) const {
  static const char* const kAdUnits[] = {"interstitial", "rewarded_video", "banner"};
  const AdBehaviour& b = BehaviourOf(kind);
  IronSourceImpressionData data;
  data.auctionId = "sim-auction";
  data.adUnit = kAdUnits[static_cast<int>(kind)];
  data.adNetwork = b.network;
  data.instanceName = b.network;
  data.instanceId = std::string(KindName(static_cast<int>(kind))) + "-instance";
  data.country = host_.profile().device.country;
  data.placement = "DefaultPlacement";
  data.revenue = b.revenue;
  return data;
}

// The data is built on the calling thread and travels by value to the SDK thread, so its order
// relative to main-thread events is not fixed.
void IronSourceSdk::Impression(Kind kind) {
  host_.Post(HostThread::IronSourceSdk, [this, data = ImpressionOf(kind)] {
    LogAdvert(host_, kSource, "revenue", data.adUnit,
              {{"network", data.adNetwork}, {"revenue", data.revenue}, {"currency", "USD"}});
    onImpressionDataReadyEvent.Raise(data);
  });
}

void IronSourceSdk::Load(Kind kind) {
  EventStream<>& ready = kind == Kind::Interstitial ? onInterstitialAdReadyEvent
                         : kind == Kind::Rewarded   ? onRewardedVideoAdReadyEvent
                                                    : onBannerAdLoadedEvent;
  EventStream<IronSourceError>& failed = kind == Kind::Interstitial ? onInterstitialAdLoadFailedEvent
                                         : kind == Kind::Rewarded   ? onRewardedVideoAdLoadFailedEvent
                                                                    : onBannerAdLoadFailedEvent;
  // The callbacks below keep a reference to this element after Load returns, which works because
  // kinds_ is a fixed array inside the object.
  KindState& state = kinds_[static_cast<int>(kind)];
  {
    std::lock_guard lock(mutex_);
    if (!initialized_) {
      // The mutex is still held here, so the event is posted; raised directly, it could deadlock
      // with a handler that asks for the SDK's state.
      Main([&failed] { failed.Raise(ErrorOf(kNotInitialized)); });
      return;
    }
    if (state.loading) return;
    if (state.ready) {
      Main([&ready] { ready.Raise(); });
      return;
    }
    // From here until one of the two answers clears the flag, further loads of this kind are
    // ignored without an event.
    state.loading = true;
  }
  const char* name = KindName(static_cast<int>(kind));
  LogAdvert(host_, kSource, "load", name);
  AnswerLoad(host_, HostThread::Main, BehaviourOf(kind), kErrors,
             {[this, kind, &state, &ready, name] {
                bool bannerShown = false;
                {
                  std::lock_guard lock(mutex_);
                  state.loading = false;
                  // A loaded banner shows at once; every banner load is a new banner.
                  state.ready = kind != Kind::Banner;
                  // The local copy carries the result out of the lock, so the impression can be
                  // reported after the ready event.
                  if (kind == Kind::Banner) bannerShown = bannerShown_ = true;
                }
                LogAdvert(host_, kSource, "loaded", name, {{"network", BehaviourOf(kind).network}});
                ready.Raise();
                if (bannerShown) Impression(kind);
              },
              [this, &state, &failed, name](const AdError& error) {
                {
                  // Clearing the flag before the event lets a failure handler retry at once.
                  std::lock_guard lock(mutex_);
                  state.loading = false;
                }
                LogAdvert(host_, kSource, "load_failed", name, {{"code", error.code}, {"message", error.message}});
                failed.Raise(ErrorOf(error));
              }});
}

// Any kind but Interstitial is handled as a rewarded video; banners do not come here because they
// show on load.
void IronSourceSdk::Show(Kind kind) {
  const bool interstitial = kind == Kind::Interstitial;
  EventStream<IronSourceError>& showFailed =
      interstitial ? onInterstitialAdShowFailedEvent : onRewardedVideoAdShowFailedEvent;
  {
    std::lock_guard lock(mutex_);
    KindState& state = kinds_[static_cast<int>(kind)];
    if (!state.ready) {
      Main([&showFailed] { showFailed.Raise(ErrorOf(kNotReady)); });
      return;
    }
    // One load pays for one show, and the advert is used up even if the display then fails. A
    // second Show without a new load finds ready false and answers with 509.
    state.ready = false;
  }
  const char* name = KindName(static_cast<int>(kind));
  const IronSourcePlacement placement{"DefaultPlacement", "reward", 1};
  ShowEvents show;
  show.displayed = [this, kind, interstitial, name] {
    LogAdvert(host_, kSource, "shown", name, {{"network", BehaviourOf(kind).network}});
    (interstitial ? onInterstitialAdOpenedEvent : onRewardedVideoAdOpenedEvent).Raise();
    Impression(kind);
  };
  show.displayFailed = [this, &showFailed, name](const AdError& error) {
    LogAdvert(host_, kSource, "show_failed", name, {{"code", error.code}, {"message", error.message}});
    showFailed.Raise(ErrorOf(error));
  };
  show.clicked = [this, interstitial, placement, name] {
    LogAdvert(host_, kSource, "clicked", name);
    interstitial ? onInterstitialAdClickedEvent.Raise() : onRewardedVideoAdClickedEvent.Raise(placement);
  };
  if (!interstitial) {
    show.rewarded = [this, placement, name] {
      LogAdvert(host_, kSource, "rewarded", name);
      onRewardedVideoAdRewardedEvent.Raise(placement);
    };
  }
  show.closed = [this, interstitial, name] {
    LogAdvert(host_, kSource, "closed", name);
    (interstitial ? onInterstitialAdClosedEvent : onRewardedVideoAdClosedEvent).Raise();
  };
  ShowLoadedAdvert(host_, HostThread::Main, interstitial ? AdvertKind::Interstitial : AdvertKind::Rewarded,
                   BehaviourOf(kind), kErrors, std::move(show));
}

void IronSourceSdk::LoadInterstitial() { Load(Kind::Interstitial); }
bool IronSourceSdk::IsInterstitialReady() const {
  std::lock_guard lock(mutex_);
  return kinds_[static_cast<int>(Kind::Interstitial)].ready;
}
void IronSourceSdk::ShowInterstitial() { Show(Kind::Interstitial); }
void IronSourceSdk::LoadRewardedVideo() { Load(Kind::Rewarded); }
bool IronSourceSdk::IsRewardedVideoAvailable() const {
  std::lock_guard lock(mutex_);
  return kinds_[static_cast<int>(Kind::Rewarded)].ready;
}
void IronSourceSdk::ShowRewardedVideo() { Show(Kind::Rewarded); }

void IronSourceSdk::LoadBanner(IronSourceBannerSize, IronSourceBannerPosition) { Load(Kind::Banner); }

// Only the flag changes, with no event; a banner load that finishes later sets it again.
void IronSourceSdk::HideBanner() {
  std::lock_guard lock(mutex_);
  bannerShown_ = false;
}

}  // namespace host
