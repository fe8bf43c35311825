#pragma once
// The IronSource SDK behind the advert platform contract: interstitial, rewarded and banner units.
#include <memory>
#include <mutex>
#include <string>

#include "sdk/ads/ad_interfaces.h"

namespace KilnSDK::Ad::IronSourceAd {

/// The IronSource SDK behind the advert platform contract.
class IsAdPlatform final : public IAdPlatform, public std::enable_shared_from_this<IsAdPlatform> {
 public:
  /// Starts the SDK (rewarded videos loaded by hand); the SDK reports no failed start.
  IAdPlatform& Init(std::shared_ptr<SDKParams> param) override;
  void ShowDebugger() override {}
  /// This object's own flag: a new platform object starts the SDK again.
  bool IsInitialized() const override;
  SdkConfigurationPtr GetSdkConfiguration() const override;
  AdUnitPtr InitAd(EAdType adType, const std::string& adId) override;
  void LoadAd(const AdUnitPtr& adUnit, AdLoadEvent loadEvent) override;

 private:
  mutable std::mutex mutex_;
  std::shared_ptr<SDKParams> mSdkParams;
  bool mInitialized = false;
  SdkConfigurationPtr mConfiguration;
};

}  // namespace KilnSDK::Ad::IronSourceAd
