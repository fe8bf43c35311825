#pragma once
// The AppLovin MAX units. MAX's event streams are per advert kind, not per unit id, so a unit takes
// every event of its kind and raises the matching slot of its kept parameters, on the SDK thread.
#include <memory>
#include <string>

#include "host/sdk/max_sdk.h"
#include "sdk/ads/kept_params_unit.h"

namespace KilnSDK::Ad::AppLovinMax {

/// The MAX unit base: the SDK's events for the kept unit id, turned into parameter slots.
class MaxAdUnit : public KeptParamsAdUnit<MaxAdUnit> {
 protected:
  /// The kept unit id.
  std::string UnitId() const;

 public:
  // The SDK event handlers; each raises the matching slot of the kept parameters.
  void OnAdLoadedEvent(const std::string& id, const host::MaxAdInfo& info);
  void OnAdLoadFailedEvent(const std::string& id, const host::MaxErrorInfo& error);
  void OnAdClickedEvent(const std::string& id, const host::MaxAdInfo& info);
  void OnAdRevenuePaidEvent(const std::string& id, const host::MaxAdInfo& info);
  void OnAdDisplayedEvent(const std::string& id, const host::MaxAdInfo& info);
  void OnAdDisplayFailedEvent(const std::string& id, const host::MaxErrorInfo& error, const host::MaxAdInfo& info);
  void OnAdHiddenEvent(const std::string& id, const host::MaxAdInfo& info);

 protected:
  /// Subscribes the seven full-screen handlers to one kind's streams.
  void SubscribeFullscreen(host::MaxFullscreenEvents& events);
};

/// A MAX interstitial unit.
class MaxInterAdUnit final : public MaxAdUnit {
 public:
  EAdType AdType() const override { return EAdType::Interstitial; }
  std::string InterstitialAdUnitId() const { return UnitId(); }
  void InitAd(AdParamsPtr param) override;
  void LoadAd(AdParamsPtr param) override;
  bool IsAdReady(AdParamsPtr param) override;
  void ShowAd(AdParamsPtr param) override;
};

/// A MAX rewarded-video unit.
class MaxRewardAdUnit final : public MaxAdUnit {
 public:
  EAdType AdType() const override { return EAdType::Reward; }
  std::string RewardAdUnitId() const { return UnitId(); }
  void InitAd(AdParamsPtr param) override;
  void LoadAd(AdParamsPtr param) override;
  bool IsAdReady(AdParamsPtr param) override;
  void ShowAd(AdParamsPtr param) override;

 private:
  void OnAdReceivedRewardEvent(const std::string& id, const host::MaxReward& reward, const host::MaxAdInfo& info);
};

/// A MAX banner unit.
class MaxBannerAdUnit final : public MaxAdUnit {
 public:
  EAdType AdType() const override { return EAdType::Banner; }
  std::string BannerAdUnitId() const { return UnitId(); }
  void InitAd(AdParamsPtr param) override;
  void LoadAd(AdParamsPtr param) override;
  void ShowAd(AdParamsPtr param) override;
  void InitBanner(std::shared_ptr<BannerAdParams> param) override;
  void ShowBanner() override;
  void HideBanner() override;
  void StopBannerAutoRefresh() override;
  void StartBannerAutoRefresh() override;

 private:
  std::shared_ptr<BannerAdParams> BannerParams() const;
  void OnAdExpandedEvent(const std::string& id, const host::MaxAdInfo& info);
  void OnAdCollapsedEvent(const std::string& id, const host::MaxAdInfo& info);
  /// The banner the SDK made at InitBanner, which keeps the unit id it was made with.
  std::string createdUnitId_;
};

}  // namespace KilnSDK::Ad::AppLovinMax
