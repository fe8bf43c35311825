/*
 * Adapts the IronSource SDK to the platform interface: it starts the SDK, remembers the result and
 * builds the units that do the loading. The SDK's completion event may come on another thread, so
 * the started flag, the configuration and the parameters are shared under one mutex. Callbacks run
 * outside the lock. The platform must be owned by a shared_ptr before Init is called, or the
 * completion event finds no platform and is dropped.
 */
#include "sdk/ads/ironsource/is_ad_platform.h"

#include "engine/base/log.h"
#include "framework/core/kiln2_platform.h"
#include "sdk/ads/ironsource/is_ad_callback.h"
#include "sdk/ads/ironsource/is_ad_units.h"

namespace KilnSDK::Ad::IronSourceAd {

IAdPlatform& IsAdPlatform::Init(std::shared_ptr<SDKParams> param) {
  bool started = false;
  {
    std::lock_guard lock(mutex_);
    mSdkParams = param;
    // Copied out so the callback can run after the lock is released; GetSdkConfiguration takes the
    // same mutex.
    started = mInitialized;
  }
  if (started) {
    if (param->OnSdkInitializedEvent) param->OnSdkInitializedEvent(GetSdkConfiguration());
    return *this;
  }
  host::IronSourceSdk* sdk = Sdk();
  if (!sdk) return *this;
  // Subscribed before the SDK is started so that a quick completion is not missed. The weak
  // pointer keeps the subscription from extending the platform's life, and the device id is read
  // now, on the calling thread, not inside the event.
  sdk->onSdkInitializationCompletedEvent.Subscribe([self = weak_from_this(), param, sdk,
                                                     userId = Kiln2Platform::GetDeviceId()] {
    auto platform = self.lock();
    if (!platform) return;
    SdkConfigurationPtr configuration = IsSdkConfiguration::Parse(true);
    {
      std::lock_guard lock(platform->mutex_);
      platform->mInitialized = true;
      platform->mConfiguration = configuration;
    }
    if (param->OnSdkInitializedEvent) param->OnSdkInitializedEvent(configuration);
    sdk->SetUserId(userId);
  });
  // Has to precede Init. It stops the SDK from loading rewarded videos by itself, leaving the
  // waterfall to decide when each load begins.
  sdk->SetManualLoadRewardedVideo(true);
  sdk->Init(param->SDK_KEY);
  return *this;
}

bool IsAdPlatform::IsInitialized() const {
  std::lock_guard lock(mutex_);
  return mInitialized;
}

SdkConfigurationPtr IsAdPlatform::GetSdkConfiguration() const {
  std::lock_guard lock(mutex_);
  return mConfiguration;
}

AdUnitPtr IsAdPlatform::InitAd(EAdType adType, const std::string& adId) {
  switch (adType) {
    case EAdType::Banner: {
      auto unit = std::make_shared<IsBannerAdUnit>();
      auto params = BannerAdParams::Create();
      params->SetAdUnitId(adId);
      unit->InitBanner(params);
      return unit;
    }
    case EAdType::Interstitial: {
      auto unit = std::make_shared<IsInterAdUnit>();
      auto params = AdParams::Create();
      params->SetAdUnitId(adId);
      unit->InitAd(params);
      return unit;
    }
    case EAdType::Reward: {
      auto unit = std::make_shared<IsRewardAdUnit>();
      // Rewarded parameters are required here, as ShowRewardAd casts to this type and gives up on
      // anything else.
      auto params = RewardAdParams::Create();
      params->SetAdUnitId(adId);
      unit->InitAd(params);
      return unit;
    }
    case EAdType::AppOpen: engine::Log::Error("IsAdPlatform: IronSource not support AppOpen ad"); return nullptr;
  }
  return nullptr;
}

void IsAdPlatform::LoadAd(const AdUnitPtr& adUnit, AdLoadEvent loadEvent) { LoadThroughUnit(adUnit, std::move(loadEvent)); }

}  // namespace KilnSDK::Ad::IronSourceAd
