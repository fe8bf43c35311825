/*
 * Runs interstitial, rewarded and banner units through load and show, with the device profile
 * choosing the outcome. InitializeSdk has to succeed before Load accepts a unit. Load moves a pair
 * of kind and unit id from loading_ to ready_, and Show takes it out again for full-screen
 * adverts. Banners have extra state in banners_: CreateBanner adds the entry and starts the load,
 * and an impression is paid once the banner is both loaded and shown, whichever comes last. mutex_
 * guards this state and is released before an event is raised; listeners are called from tasks on
 * the MaxSdk thread.
 */
#include "host/sdk/max_sdk.h"

#include "engine/base/log.h"
#include "host/event_log.h"

namespace host {
namespace {

const char kSource[] = "max";
// MAX's own error codes.
const NetworkErrors kErrors{{-1009, "No network connection"}, {-23, "Another fullscreen ad is already showing"}};
const AdError kNotInitialized{-1, "The SDK is not initialised"};
const AdError kNotReady{-24, "Attempting to show an ad that is not ready"};

// The same code and text fill both pairs of fields: -23 appears as code and again as
// mediatedNetworkErrorCode.
MaxErrorInfo ErrorInfo(const AdError& error) { return {error.code, error.message, error.code, error.message}; }

const char* KindName(int kind) {
  static const char* const kNames[] = {"interstitial", "rewarded", "banner"};
  return kNames[kind];
}

}  // namespace

MaxSdk::MaxSdk(Host& host) : host_(host) {}

void MaxSdk::Post(std::function<void()> task) { host_.Post(HostThread::MaxSdk, std::move(task)); }

void MaxSdk::SetSdkKey(std::string key) {
  std::lock_guard lock(mutex_);
  sdkKey_ = std::move(key);
}

// Only the first call with a key goes on. starting_ stays set even when the start fails or stays
// silent, so later calls return early; a call without a key leaves it clear and can be repeated
// after SetSdkKey.
void MaxSdk::InitializeSdk() {
  {
    std::lock_guard lock(mutex_);
    if (starting_) return;
    if (sdkKey_.empty()) {
      engine::Log::Error("MAX: no SDK key; the SDK does not start");
      return;
    }
    starting_ = true;
  }
  host_.events().Write(kSource, "start");
  const AdNetworkProfile& network = host_.profile().max;
  if (network.start == SdkStart::Silent) return;
  // A failed start raises the event too, with isSuccessfullyInitialized false; loads then keep
  // answering with -1.
  host_.After(network.startDelay, HostThread::MaxSdk, [this, ok = network.start == SdkStart::Success] {
    {
      std::lock_guard lock(mutex_);
      initialized_ = ok;
    }
    host_.events().Write(kSource, ok ? "started" : "start_failed");
    OnSdkInitializedEvent.Raise(MaxSdkConfiguration{ok, host_.profile().device.country});
  });
}

bool MaxSdk::IsInitialized() const {
  std::lock_guard lock(mutex_);
  return initialized_;
}

void MaxSdk::ShowMediationDebugger() {
  std::lock_guard lock(mutex_);
  ++debuggerOpened_;
  engine::Log::Info("MAX: the mediation debugger has nothing to show on the simulated phone");
}

void MaxSdk::SetUserId(std::string userId) {
  std::lock_guard lock(mutex_);
  userId_ = std::move(userId);
}

std::string MaxSdk::sdkKey() const {
  std::lock_guard lock(mutex_);
  return sdkKey_;
}

std::string MaxSdk::userId() const {
  std::lock_guard lock(mutex_);
  return userId_;
}

int MaxSdk::debuggerOpened() const {
  std::lock_guard lock(mutex_);
  return debuggerOpened_;
}

const AdBehaviour& MaxSdk::BehaviourOf(Kind kind, const std::string& unitId) const {
  return host_.profile().max.For(unitId, KindName(static_cast<int>(kind)));
}

// The caller's placement and the network placement are separate fields: unit abc gets
// abc-placement as its network placement whatever placement was passed, and loads pass an empty
// one.
MaxAdInfo MaxSdk::InfoFor(Kind kind, const std::string& unitId, const std::string& placement) const {
  static const char* const kFormats[] = {"INTER", "REWARDED", "BANNER"};
  const AdBehaviour& b = BehaviourOf(kind, unitId);
  MaxAdInfo info;
  info.adUnitIdentifier = unitId;
  info.adFormat = kFormats[static_cast<int>(kind)];
  info.networkName = b.network;
  info.networkPlacement = unitId + "-placement";
  info.placement = placement;
  info.creativeIdentifier = "sim-creative";
  info.revenue = b.revenue;
  info.dspName = b.network;
  return info;
}

void MaxSdk::Load(Kind kind, const std::string& unitId) {
  // A null pointer stands for the banner kind, whose events are an unrelated struct and so need
  // their own branch in the two lambdas.
  MaxFullscreenEvents* fullscreen = kind == Kind::Interstitial ? &interstitial
                                    : kind == Kind::Rewarded   ? &rewarded
                                                               : nullptr;
  auto loaded = [this, fullscreen](const std::string& unit, const MaxAdInfo& info) {
    fullscreen ? fullscreen->OnAdLoadedEvent.Raise(unit, info) : banner.OnAdLoadedEvent.Raise(unit, info);
  };
  auto failed = [this, fullscreen](const std::string& unit, const MaxErrorInfo& error) {
    fullscreen ? fullscreen->OnAdLoadFailedEvent.Raise(unit, error) : banner.OnAdLoadFailedEvent.Raise(unit, error);
  };
  // Kind is part of the key, so one unit id can load as interstitial and as rewarded
  // independently.
  const auto key = std::make_pair(kind, unitId);
  {
    std::lock_guard lock(mutex_);
    if (!initialized_) {
      // The mutex is held here, so the failure is posted: a handler may call back into methods
      // that lock it.
      Post([failed, unitId] { failed(unitId, ErrorInfo(kNotInitialized)); });
      return;
    }
    if (loading_.contains(key)) {
      engine::Log::Warning("MAX: " + unitId + " is already loading");
      return;
    }
    if (ready_.contains(key)) {
      Post([loaded, unitId, info = InfoFor(kind, unitId, {})] { loaded(unitId, info); });
      return;
    }
    loading_.insert(key);
  }
  LogAdvert(host_, kSource, "load", unitId, {{"kind", KindName(static_cast<int>(kind))}});
  // The advert info is built now and carried to the answer, so the event describes the behaviour
  // the profile had at the call.
  AnswerLoad(
      host_, HostThread::MaxSdk, BehaviourOf(kind, unitId), kErrors,
      {[this, key, loaded, info = InfoFor(kind, unitId, {})] {
         bool bannerShown = false;
         {
           std::lock_guard lock(mutex_);
           loading_.erase(key);
           ready_.insert(key);
           // The kind is tested because a full-screen unit may share its id with a banner. If
           // ShowBanner came before the load finished, shown is already true and the impression is
           // paid below.
           if (auto it = banners_.find(key.second); key.first == Kind::Banner && it != banners_.end()) {
             it->second.loaded = true;
             bannerShown = it->second.shown;
           }
         }
         LogAdvert(host_, kSource, "loaded", key.second, {{"network", info.networkName}});
         loaded(key.second, info);
         if (bannerShown) PayBannerImpression(key.second);
       },
       [this, key, failed](const AdError& error) {
         {
           std::lock_guard lock(mutex_);
           loading_.erase(key);
         }
         LogAdvert(host_, kSource, "load_failed", key.second, {{"code", error.code}, {"message", error.message}});
         failed(key.second, ErrorInfo(error));
       }});
}

bool MaxSdk::IsReady(Kind kind, const std::string& unitId) const {
  std::lock_guard lock(mutex_);
  return ready_.contains({kind, unitId});
}

// The callbacks hold their own copies of unitId and info, so the caller's strings may go away
// before the events come.
void MaxSdk::Show(Kind kind, const std::string& unitId, const std::string& placement) {
  MaxFullscreenEvents& events = kind == Kind::Interstitial ? interstitial : rewarded;
  const MaxAdInfo info = InfoFor(kind, unitId, placement);
  {
    std::lock_guard lock(mutex_);
    // Erasing tests and uses up the load in one step: of two Show calls after one load, the first
    // erases one entry and goes on, the second erases none and answers with -24.
    if (!ready_.erase({kind, unitId})) {
      Post([&events, unitId, info] { events.OnAdDisplayFailedEvent.Raise(unitId, ErrorInfo(kNotReady), info); });
      return;
    }
  }
  ShowEvents show;
  show.displayed = [this, &events, unitId, info] {
    LogAdvert(host_, kSource, "shown", unitId, {{"network", info.networkName}});
    events.OnAdDisplayedEvent.Raise(unitId, info);
    LogRevenue(unitId, info);
    events.OnAdRevenuePaidEvent.Raise(unitId, info);
  };
  show.displayFailed = [this, &events, unitId, info](const AdError& error) {
    LogAdvert(host_, kSource, "show_failed", unitId, {{"code", error.code}, {"message", error.message}});
    events.OnAdDisplayFailedEvent.Raise(unitId, ErrorInfo(error), info);
  };
  show.clicked = [this, &events, unitId, info] {
    LogAdvert(host_, kSource, "clicked", unitId);
    events.OnAdClickedEvent.Raise(unitId, info);
  };
  // The reward stream exists only in MaxRewardedEvents, so it is reached through rewarded, not
  // through the events reference.
  if (kind == Kind::Rewarded) {
    show.rewarded = [this, unitId, info] {
      LogAdvert(host_, kSource, "rewarded", unitId);
      rewarded.OnAdReceivedRewardEvent.Raise(unitId, MaxReward{"reward", 1}, info);
    };
  }
  show.closed = [this, &events, unitId, info] {
    LogAdvert(host_, kSource, "closed", unitId);
    events.OnAdHiddenEvent.Raise(unitId, info);
  };
  ShowLoadedAdvert(host_, HostThread::MaxSdk,
                   kind == Kind::Interstitial ? AdvertKind::Interstitial : AdvertKind::Rewarded,
                   BehaviourOf(kind, unitId), kErrors, std::move(show));
}

void MaxSdk::LoadInterstitial(const std::string& unitId) { Load(Kind::Interstitial, unitId); }
bool MaxSdk::IsInterstitialReady(const std::string& unitId) const { return IsReady(Kind::Interstitial, unitId); }
void MaxSdk::ShowInterstitial(const std::string& unitId, const std::string& placement, const std::string&) {
  Show(Kind::Interstitial, unitId, placement);
}
void MaxSdk::LoadRewardedAd(const std::string& unitId) { Load(Kind::Rewarded, unitId); }
bool MaxSdk::IsRewardedAdReady(const std::string& unitId) const { return IsReady(Kind::Rewarded, unitId); }
void MaxSdk::ShowRewardedAd(const std::string& unitId, const std::string& placement, const std::string&) {
  Show(Kind::Rewarded, unitId, placement);
}

// Runs fn on the banner's state with the mutex held, so fn must not call anything that locks it
// again. For an unknown unit fn is not run and a warning is logged.
template <class Fn>
void MaxSdk::WithBanner(const std::string& unitId, Fn&& fn) {
  std::lock_guard lock(mutex_);
  auto it = banners_.find(unitId);
  if (it == banners_.end()) {
    engine::Log::Warning("MAX: no banner was created for " + unitId);
    return;
  }
  fn(it->second);
}

// The entry must exist before the load so that the answer can mark it loaded. The lock ends first
// because Load takes the same mutex.
void MaxSdk::CreateBanner(const std::string& unitId, MaxBannerPosition position) {
  {
    std::lock_guard lock(mutex_);
    MaxBannerState& state = banners_[unitId];
    state.position = position;
  }
  Load(Kind::Banner, unitId);
}

void MaxSdk::SetBannerBackgroundColor(const std::string& unitId, engine::Color color) {
  WithBanner(unitId, [&](MaxBannerState& b) { b.background = color; });
}

void MaxSdk::LogRevenue(const std::string& unitId, const MaxAdInfo& info) {
  LogAdvert(host_, kSource, "revenue", unitId,
            {{"network", info.networkName}, {"revenue", info.revenue}, {"currency", "USD"}});
}

void MaxSdk::PayBannerImpression(const std::string& unitId) {
  // The revenue comes from the SDK thread like every other event.
  Post([this, unitId, info = InfoFor(Kind::Banner, unitId, {})] {
    LogRevenue(unitId, info);
    banner.OnAdRevenuePaidEvent.Raise(unitId, info);
  });
}

void MaxSdk::ShowBanner(const std::string& unitId) {
  // A loaded banner earns its impression when it first comes on screen.
  bool impression = false;
  WithBanner(unitId, [&](MaxBannerState& b) {
    // Loaded and hidden gives an impression; already shown gives none. For a banner still loading
    // only shown is set, and the load's answer pays instead.
    impression = b.loaded && !b.shown;
    b.shown = true;
  });
  if (impression) PayBannerImpression(unitId);
}

void MaxSdk::HideBanner(const std::string& unitId) {
  WithBanner(unitId, [](MaxBannerState& b) { b.shown = false; });
}

void MaxSdk::StartBannerAutoRefresh(const std::string& unitId) {
  WithBanner(unitId, [](MaxBannerState& b) { b.autoRefresh = true; });
}

void MaxSdk::StopBannerAutoRefresh(const std::string& unitId) {
  WithBanner(unitId, [](MaxBannerState& b) { b.autoRefresh = false; });
}

// Returns a copy, so the caller can read it without the lock and sees no later changes.
std::optional<MaxBannerState> MaxSdk::bannerState(const std::string& unitId) const {
  std::lock_guard lock(mutex_);
  auto it = banners_.find(unitId);
  if (it == banners_.end()) return std::nullopt;
  return it->second;
}

}  // namespace host
