#pragma once
// The AppLovin MAX mediation SDK as the simulated phone offers it: start with an SDK key, a user id,
// interstitial, rewarded and banner units by unit id, and one event stream per advert kind (events
// name the unit they concern). Every event, revenue included, arrives on the SDK's own thread, as
// the real SDK may deliver them, and always after the call that caused it.
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "engine/core/color.h"
#include "host/event_stream.h"
#include "host/sdk/ad_simulation.h"

namespace host {

/// The unit, network and revenue an advert event concerns.
struct MaxAdInfo {
  std::string adUnitIdentifier;
  /// "INTER", "REWARDED" or "BANNER".
  std::string adFormat;
  std::string networkName;
  std::string networkPlacement;
  std::string placement;
  std::string creativeIdentifier;
  /// US dollars.
  double revenue = 0;
  std::string revenuePrecision = "exact";
  std::string dspName;
};

struct MaxErrorInfo {
  int code = 0;
  std::string message;
  int mediatedNetworkErrorCode = 0;
  std::string mediatedNetworkErrorMessage;
};

struct MaxReward {
  std::string label;
  int amount = 0;
};

/// What the SDK's start answers.
struct MaxSdkConfiguration {
  bool isSuccessfullyInitialized = false;
  std::string countryCode;
};

enum class MaxBannerPosition {
  TopLeft,
  TopCenter,
  TopRight,
  Centered,
  CenterLeft,
  CenterRight,
  BottomLeft,
  BottomCenter,
  BottomRight
};

/// The events of one full-screen kind; the first argument is the unit id.
struct MaxFullscreenEvents {
  EventStream<std::string, MaxAdInfo> OnAdLoadedEvent;
  EventStream<std::string, MaxErrorInfo> OnAdLoadFailedEvent;
  EventStream<std::string, MaxAdInfo> OnAdDisplayedEvent;
  EventStream<std::string, MaxErrorInfo, MaxAdInfo> OnAdDisplayFailedEvent;
  EventStream<std::string, MaxAdInfo> OnAdClickedEvent;
  EventStream<std::string, MaxAdInfo> OnAdHiddenEvent;
  EventStream<std::string, MaxAdInfo> OnAdRevenuePaidEvent;
};
/// The full-screen events, and the reward of a rewarded unit.
struct MaxRewardedEvents : MaxFullscreenEvents {
  EventStream<std::string, MaxReward, MaxAdInfo> OnAdReceivedRewardEvent;
};
struct MaxBannerEvents {
  EventStream<std::string, MaxAdInfo> OnAdLoadedEvent;
  EventStream<std::string, MaxErrorInfo> OnAdLoadFailedEvent;
  EventStream<std::string, MaxAdInfo> OnAdClickedEvent;
  EventStream<std::string, MaxAdInfo> OnAdRevenuePaidEvent;
  EventStream<std::string, MaxAdInfo> OnAdExpandedEvent;
  EventStream<std::string, MaxAdInfo> OnAdCollapsedEvent;
};

/// What the SDK knows of one banner.
struct MaxBannerState {
  MaxBannerPosition position = MaxBannerPosition::BottomCenter;
  engine::Color background;
  bool loaded = false;
  bool shown = false;
  bool autoRefresh = true;
};

class MaxSdk {
 public:
  explicit MaxSdk(Host& host);

  void SetSdkKey(std::string key);
  /// Starts the SDK; OnSdkInitializedEvent follows on the SDK thread unless the profile keeps it silent.
  void InitializeSdk();
  bool IsInitialized() const;
  void ShowMediationDebugger();
  void SetUserId(std::string userId);

  void LoadInterstitial(const std::string& unitId);
  bool IsInterstitialReady(const std::string& unitId) const;
  void ShowInterstitial(const std::string& unitId, const std::string& placement = {},
                        const std::string& customData = {});
  void LoadRewardedAd(const std::string& unitId);
  bool IsRewardedAdReady(const std::string& unitId) const;
  void ShowRewardedAd(const std::string& unitId, const std::string& placement = {}, const std::string& customData = {});

  /// A created banner loads by itself.
  void CreateBanner(const std::string& unitId, MaxBannerPosition position);
  void SetBannerBackgroundColor(const std::string& unitId, engine::Color color);
  void ShowBanner(const std::string& unitId);
  void HideBanner(const std::string& unitId);
  void StartBannerAutoRefresh(const std::string& unitId);
  void StopBannerAutoRefresh(const std::string& unitId);

  EventStream<MaxSdkConfiguration> OnSdkInitializedEvent;
  MaxFullscreenEvents interstitial;
  MaxRewardedEvents rewarded;
  MaxBannerEvents banner;

  std::string sdkKey() const;
  std::string userId() const;
  int debuggerOpened() const;
  /// The banner's state, or nullopt when none was created for the unit.
  std::optional<MaxBannerState> bannerState(const std::string& unitId) const;

 private:
  enum class Kind { Interstitial, Rewarded, Banner };
  void Load(Kind kind, const std::string& unitId);
  bool IsReady(Kind kind, const std::string& unitId) const;
  void Show(Kind kind, const std::string& unitId, const std::string& placement);
  const AdBehaviour& BehaviourOf(Kind kind, const std::string& unitId) const;
  MaxAdInfo InfoFor(Kind kind, const std::string& unitId, const std::string& placement) const;
  void LogRevenue(const std::string& unitId, const MaxAdInfo& info);
  void PayBannerImpression(const std::string& unitId);
  void Post(std::function<void()> task);
  template <class Fn>
  void WithBanner(const std::string& unitId, Fn&& fn);

  Host& host_;
  mutable std::mutex mutex_;
  std::string sdkKey_;
  std::string userId_;
  bool starting_ = false;
  bool initialized_ = false;
  int debuggerOpened_ = 0;
  std::set<std::pair<Kind, std::string>> loading_, ready_;
  std::map<std::string, MaxBannerState> banners_;
};

}  // namespace host
