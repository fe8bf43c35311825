#pragma once
// The AppLovin MAX SDK behind the advert platform contract: interstitial, rewarded and banner units.
#include <memory>
#include <mutex>
#include <string>

#include "sdk/ads/ad_interfaces.h"

namespace KilnSDK::Ad::AppLovinMax {

/// The AppLovin MAX SDK behind the advert platform contract.
class MaxAdPlatform final : public IAdPlatform, public std::enable_shared_from_this<MaxAdPlatform> {
 public:
  /// Starts the SDK, or answers at once (with the configuration this object has seen) when it runs.
  IAdPlatform& Init(std::shared_ptr<SDKParams> param) override;
  void ShowDebugger() override;
  /// What the SDK answers; the adapter keeps no flag of its own.
  bool IsInitialized() const override;
  SdkConfigurationPtr GetSdkConfiguration() const override;
  /// A banner, interstitial or rewarded unit; MAX has no app-open unit.
  AdUnitPtr InitAd(EAdType adType, const std::string& adId) override;
  void LoadAd(const AdUnitPtr& adUnit, AdLoadEvent loadEvent) override;

 private:
  mutable std::mutex mutex_;
  std::shared_ptr<SDKParams> mSdkParams;
  SdkConfigurationPtr mConfiguration;
};

}  // namespace KilnSDK::Ad::AppLovinMax
