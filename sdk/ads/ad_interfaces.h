#pragma once
// The contracts every advert adapter implements and every manager drives. Adapters raise the event
// slots of a unit's parameters on whatever thread their SDK delivers on; whoever fills a slot posts
// the work that needs the main thread to MainLooper.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/ads/ad_params.h"
#include "sdk/ads/ad_types.h"

namespace KilnSDK::Ad {

/// The outcome of an SDK start.
class ISdkConfiguration {
 public:
  virtual ~ISdkConfiguration() = default;
  virtual bool IsSuccessfullyInitialized() const = 0;
};
using SdkConfigurationPtr = std::shared_ptr<const ISdkConfiguration>;

/// Marker interfaces without members.
class IAdInfo {};
class IErrorInfo {};

class IAdPlatform;

/// One advert unit of a platform, reused for every module of its kind.
class IAdUnit {
 public:
  virtual ~IAdUnit() = default;
  /// The platform that made the unit.
  virtual IAdPlatform* AdPlatform() const = 0;
  virtual EAdType AdType() const = 0;
  /// The parameters the unit raises its events through.
  virtual AdParamsPtr Params() const = 0;
  /// Keeps the parameters and subscribes to the SDK's events of the unit's kind.
  virtual void InitAd(AdParamsPtr param) = 0;
  virtual void LoadAd(AdParamsPtr param) = 0;
  /// A loaded advert waits to be shown.
  virtual bool IsAdReady(AdParamsPtr param) = 0;
  virtual void ShowAd(AdParamsPtr param) = 0;
  virtual void InitBanner(std::shared_ptr<BannerAdParams> param) = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void StopBannerAutoRefresh() = 0;
  virtual void StartBannerAutoRefresh() = 0;
  virtual void LoadBanner(std::shared_ptr<BannerAdParams> param) = 0;
};
using AdUnitPtr = std::shared_ptr<IAdUnit>;

/// One advert network's SDK.
class IAdPlatform {
 public:
  virtual ~IAdPlatform() = default;
  /// Starts the SDK; param's start event follows (at once when it already runs).
  virtual IAdPlatform& Init(std::shared_ptr<SDKParams> param) = 0;
  /// Opens the network's own debugging view, once the SDK runs.
  virtual void ShowDebugger() = 0;
  virtual bool IsInitialized() const = 0;
  virtual SdkConfigurationPtr GetSdkConfiguration() const = 0;
  /// A new unit of the kind carrying adId, or none for a kind the platform does not serve.
  virtual AdUnitPtr InitAd(EAdType adType, const std::string& adId) = 0;
  /// Puts loadEvent in the unit's load slot and loads its current unit id.
  virtual void LoadAd(const AdUnitPtr& adUnit, AdLoadEvent loadEvent) = 0;
};

/// The load both mediation platforms share: a forwarder in the unit's load slot, then the unit's own
/// load (a banner's LoadBanner).
void LoadThroughUnit(const AdUnitPtr& adUnit, AdLoadEvent loadEvent);

/// The advert manager contract.
class IAdMgr {
 public:
  virtual ~IAdMgr() = default;
  /// Starts the networks, with the app-open advert and the banner when asked; the callback says whether it worked.
  virtual void InitSDK(std::function<void(bool)> callBack, bool withAppOpenAd, bool loadBanner) = 0;
  virtual bool IsInitialized() const = 0;
  /// Shows or hides the banner.
  virtual void TurnBanner(bool display) = 0;
  virtual void LoadInterAd() = 0;
  virtual bool IsInterAdReady() = 0;
  virtual void ShowInterAd(std::function<void(bool)> action) = 0;
  virtual void LoadRewardAd() = 0;
  virtual bool IsRewardAdReady() = 0;
  virtual void ShowRewardAd(std::function<void(bool)> action) = 0;
};

}  // namespace KilnSDK::Ad
