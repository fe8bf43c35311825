#pragma once
// The IronSource units. IronSource serves one interstitial and one rewarded video per app, so loads,
// readiness and shows name no unit id; the kept unit id only rides along for the managers' records.
// Its events come on the main thread, impressions on the SDK thread; every impression reaches the
// revenue slot of each unit that subscribed to it.
#include <memory>

#include "host/sdk/ironsource_sdk.h"
#include "sdk/ads/kept_params_unit.h"

namespace KilnSDK::Ad::IronSourceAd {

/// The IronSource unit base: the SDK's events, turned into parameter slots.
class IsAdUnit : public KeptParamsAdUnit<IsAdUnit> {
 public:
  // The SDK event handlers; each raises the matching slot of the kept parameters.
  void OnAdReadyEvent();
  void OnAdLoadFailedEvent(const host::IronSourceError& error);
  void OnAdRevenuePaidEvent(const host::IronSourceImpressionData& impression);
  void OnAdOpenedEvent();
  void OnAdShowFailedEvent(const host::IronSourceError& error);
  void OnAdClickedEvent();
  void OnAdClosedEvent();
};

/// An IronSource interstitial unit.
class IsInterAdUnit final : public IsAdUnit {
 public:
  EAdType AdType() const override { return EAdType::Interstitial; }
  void InitAd(AdParamsPtr param) override;
  void LoadAd(AdParamsPtr param) override;
  bool IsAdReady(AdParamsPtr param) override;
  void ShowAd(AdParamsPtr param) override;
};

/// An IronSource rewarded-video unit.
class IsRewardAdUnit final : public IsAdUnit {
 public:
  EAdType AdType() const override { return EAdType::Reward; }
  void InitAd(AdParamsPtr param) override;
  void LoadAd(AdParamsPtr param) override;
  bool IsAdReady(AdParamsPtr param) override;
  void ShowAd(AdParamsPtr param) override;

 private:
  void OnPlacementClickedEvent(const host::IronSourcePlacement& placement);
  void OnAdRewardedEvent(const host::IronSourcePlacement& placement);
};

/// An IronSource banner unit.
class IsBannerAdUnit final : public IsAdUnit {
 public:
  EAdType AdType() const override { return EAdType::Banner; }
  void InitAd(AdParamsPtr param) override;
  void LoadAd(AdParamsPtr param) override;
  void ShowAd(AdParamsPtr param) override;
  void InitBanner(std::shared_ptr<BannerAdParams> param) override;
  /// Loads a standard banner at the bottom; a loaded banner shows.
  void ShowBanner() override;
  void HideBanner() override;

 private:
  void OnAdScreenPresentedEvent();
  void OnAdScreenDismissedEvent();
  void OnAdLeftApplicationEvent();
};

}  // namespace KilnSDK::Ad::IronSourceAd
