#pragma once
// The IronSource mediation SDK as the simulated phone offers it: one interstitial and one rewarded
// video per app (no unit ids), a banner, and their event streams. Like the real SDK's engine plugin,
// it delivers its events on the main thread (at the start of a frame); impression data, which
// carries the revenue, comes on the SDK's own thread.
#include <mutex>
#include <string>

#include "host/event_stream.h"
#include "host/sdk/ad_simulation.h"

namespace host {

struct IronSourceError {
  int code = 0;
  std::string description;
};

/// The placement a rewarded video was shown for, and the reward it grants.
struct IronSourcePlacement {
  std::string placementName;
  std::string rewardName;
  int rewardAmount = 0;
};

/// What one shown advert earned, with where it came from.
struct IronSourceImpressionData {
  std::string auctionId;
  /// The SDK's name of the advert kind: "interstitial", "rewarded_video" or "banner".
  std::string adUnit;
  std::string adNetwork;
  std::string instanceName;
  std::string instanceId;
  std::string country;
  std::string placement;
  /// US dollars; 0 when the network reports none.
  double revenue = 0;
  std::string precision = "BID";
};

enum class IronSourceBannerSize { Banner, Large, Rectangle, Smart };
enum class IronSourceBannerPosition { Top, Bottom };

class IronSourceSdk {
 public:
  explicit IronSourceSdk(Host& host);

  void SetManualLoadRewardedVideo(bool manual);
  /// Starts the SDK; onSdkInitializationCompletedEvent follows unless the profile keeps it silent.
  void Init(std::string appKey);
  void SetUserId(std::string userId);

  void LoadInterstitial();
  bool IsInterstitialReady() const;
  void ShowInterstitial();
  void LoadRewardedVideo();
  bool IsRewardedVideoAvailable() const;
  void ShowRewardedVideo();
  /// Loads a banner; once loaded it shows.
  void LoadBanner(IronSourceBannerSize size, IronSourceBannerPosition position);
  void HideBanner();

  EventStream<> onSdkInitializationCompletedEvent;

  EventStream<> onInterstitialAdReadyEvent;
  EventStream<IronSourceError> onInterstitialAdLoadFailedEvent;
  EventStream<> onInterstitialAdOpenedEvent;
  EventStream<IronSourceError> onInterstitialAdShowFailedEvent;
  EventStream<> onInterstitialAdClickedEvent;
  EventStream<> onInterstitialAdClosedEvent;

  EventStream<> onRewardedVideoAdReadyEvent;
  EventStream<IronSourceError> onRewardedVideoAdLoadFailedEvent;
  EventStream<> onRewardedVideoAdOpenedEvent;
  EventStream<IronSourceError> onRewardedVideoAdShowFailedEvent;
  EventStream<IronSourcePlacement> onRewardedVideoAdClickedEvent;
  EventStream<> onRewardedVideoAdClosedEvent;
  EventStream<IronSourcePlacement> onRewardedVideoAdRewardedEvent;

  EventStream<> onBannerAdLoadedEvent;
  EventStream<IronSourceError> onBannerAdLoadFailedEvent;
  EventStream<> onBannerAdClickedEvent;
  EventStream<> onBannerAdScreenPresentedEvent;
  EventStream<> onBannerAdScreenDismissedEvent;
  EventStream<> onBannerAdLeftApplicationEvent;

  /// Every impression of every kind, on the SDK thread.
  EventStream<IronSourceImpressionData> onImpressionDataReadyEvent;

  std::string appKey() const;
  std::string userId() const;
  bool manualRewardedVideo() const;
  bool bannerShown() const;

 private:
  enum class Kind { Interstitial, Rewarded, Banner };
  struct KindState {
    bool loading = false;
    bool ready = false;
  };
  void Load(Kind kind);
  void Show(Kind kind);
  const AdBehaviour& BehaviourOf(Kind kind) const;
  IronSourceImpressionData ImpressionOf(Kind kind) const;
  void Impression(Kind kind);
  void Main(std::function<void()> event);

  Host& host_;
  mutable std::mutex mutex_;
  std::string appKey_;
  std::string userId_;
  bool manualRewarded_ = false;
  bool starting_ = false;
  bool initialized_ = false;
  bool bannerShown_ = false;
  KindState kinds_[3];
};

}  // namespace host
