#pragma once
// The AppLovin MAX units. MAX's event streams are per advert kind, not per unit id, so a unit takes
// every event of its kind and raises the matching slot of its kept parameters, on the SDK thread.
#include <memory>
#include <mutex>
#include <string>

#include "host/sdk/max_sdk.h"
#include "sdk/ads/ad_interfaces.h"

namespace KilnSDK::Ad::AppLovinMax {

class MaxAdUnit : public IAdUnit, public std::enable_shared_from_this<MaxAdUnit> {
 public:
  IAdPlatform* AdPlatform() const override { return nullptr; }
  AdParamsPtr Params() const override;

  void InitAd(AdParamsPtr param) override { Keep(std::move(param)); }
  void LoadAd(AdParamsPtr param) override { Keep(std::move(param)); }
  bool IsAdReady(AdParamsPtr) override { return false; }
  void ShowAd(AdParamsPtr param) override { Keep(std::move(param)); }
  void InitBanner(std::shared_ptr<BannerAdParams> param) override { Keep(std::move(param)); }
  void ShowBanner() override {}
  void HideBanner() override {}
  void StopBannerAutoRefresh() override {}
  void StartBannerAutoRefresh() override {}
  void LoadBanner(std::shared_ptr<BannerAdParams>) override {}

 protected:
  void Keep(AdParamsPtr param);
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
  /// A handler that reaches this unit while it lives.
  template <class... Args>
  std::function<void(Args...)> Weak(void (MaxAdUnit::*handler)(Args...)) {
    return [self = weak_from_this(), handler](Args... args) {
      if (auto unit = self.lock()) ((*unit).*handler)(args...);
    };
  }

 private:
  mutable std::mutex mutex_;
  AdParamsPtr mParams;
};

class MaxInterAdUnit final : public MaxAdUnit {
 public:
  EAdType AdType() const override { return EAdType::Interstitial; }
  std::string InterstitialAdUnitId() const { return UnitId(); }
  void InitAd(AdParamsPtr param) override;
  void LoadAd(AdParamsPtr param) override;
  bool IsAdReady(AdParamsPtr param) override;
  void ShowAd(AdParamsPtr param) override;
};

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
