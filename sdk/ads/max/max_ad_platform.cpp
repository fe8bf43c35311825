/*
 * Starts MAX and builds its ad units. Init either answers at once when the SDK already runs, or
 * subscribes to the start event and then launches it; the event stores the configuration and tells
 * the caller. The configuration is written on the SDK thread and read elsewhere, so it sits behind
 * the mutex.
 */
#include "sdk/ads/max/max_ad_platform.h"

#include "framework/core/kiln2_platform.h"
#include "sdk/ads/max/max_ad_callback.h"
#include "sdk/ads/max/max_ad_units.h"

namespace KilnSDK::Ad::AppLovinMax {

IAdPlatform& MaxAdPlatform::Init(std::shared_ptr<SDKParams> param) {
  {
    std::lock_guard lock(mutex_);
    mSdkParams = param;
  }
  host::MaxSdk* sdk = Sdk();
  if (!sdk) return *this;
  if (sdk->IsInitialized()) {
    // The configuration passed here is null if the start event never reached this object, for
    // instance when another one started the SDK.
    if (param->OnSdkInitializedEvent) param->OnSdkInitializedEvent(GetSdkConfiguration());
    return *this;
  }
  // The start event comes on the SDK thread, where the device id cannot be asked for: take it now.
  sdk->OnSdkInitializedEvent.Subscribe([self = weak_from_this(), param, sdk, userId = Kiln2Platform::GetDeviceId()](
                                           const host::MaxSdkConfiguration& configuration) {
    // The subscription holds the platform weakly; if it is gone by now, the caller's start
    // callback is not run either.
    auto platform = self.lock();
    if (!platform) return;
    SdkConfigurationPtr parsed = MaxSdkConfiguration::Parse(configuration);
    {
      // The lock ends before the callback below, which may call GetSdkConfiguration; the mutex is
      // not recursive, so holding it would deadlock.
      std::lock_guard lock(platform->mutex_);
      platform->mConfiguration = parsed;
    }
    if (param->OnSdkInitializedEvent) param->OnSdkInitializedEvent(parsed);
    sdk->SetUserId(userId);
  });
  // Key and subscription both come before the start, so the start event cannot be missed.
  sdk->SetSdkKey(param->SDK_KEY);
  sdk->InitializeSdk();
  return *this;
}

void MaxAdPlatform::ShowDebugger() {
  host::MaxSdk* sdk = Sdk();
  if (sdk && sdk->IsInitialized()) sdk->ShowMediationDebugger();
}

bool MaxAdPlatform::IsInitialized() const {
  host::MaxSdk* sdk = Sdk();
  return sdk && sdk->IsInitialized();
}

SdkConfigurationPtr MaxAdPlatform::GetSdkConfiguration() const {
  std::lock_guard lock(mutex_);
  return mConfiguration;
}

AdUnitPtr MaxAdPlatform::InitAd(EAdType adType, const std::string& adId) {
  switch (adType) {
    case EAdType::Banner: {
      auto unit = std::make_shared<MaxBannerAdUnit>();
      auto params = BannerAdParams::Create();
      params->SetAdUnitId(adId);
      // The id must be set by now, as InitBanner creates the SDK banner with it.
      unit->InitBanner(params);
      return unit;
    }
    case EAdType::Interstitial:
    case EAdType::Reward: {
      AdUnitPtr unit;
      AdParamsPtr params;
      if (adType == EAdType::Interstitial) {
        unit = std::make_shared<MaxInterAdUnit>();
        params = AdParams::Create();
      } else {
        unit = std::make_shared<MaxRewardAdUnit>();
        // The reward handler casts to this type; plain AdParams would lose the reward.
        params = RewardAdParams::Create();
      }
      params->SetAdUnitId(adId);
      unit->InitAd(params);
      return unit;
    }
    case EAdType::AppOpen: return nullptr;
  }
  return nullptr;
}

void MaxAdPlatform::LoadAd(const AdUnitPtr& adUnit, AdLoadEvent loadEvent) { LoadThroughUnit(adUnit, std::move(loadEvent)); }

}  // namespace KilnSDK::Ad::AppLovinMax
