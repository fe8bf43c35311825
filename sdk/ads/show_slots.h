#pragma once
// The slots a manager fills before it shows a full-screen advert.
#include <functional>
#include <memory>

#include "sdk/ads/ad_callback.h"
#include "sdk/ads/ad_params.h"
#include "sdk/ads/main_thread_guard.h"

namespace KilnSDK::Ad {

/// The slots every full-screen show fills after its display slot. On the main thread while `guard`'s
/// owner lives: clicks are recorded and a hidden advert runs `onHidden`. Revenue goes to
/// `sendRevenue` on the SDK's thread.
void SetShowEndSlots(const AdParamsPtr& params, const MainThreadGuard& guard, std::function<void()> onHidden,
                     void (*sendRevenue)(const IAdCallback&));

/// Fills the show slots of a rewarded unit's parameters. On the main thread while `guard`'s owner
/// lives: a failed show answers false, a hidden advert answers whether its reward came, and after
/// either `loadNext` runs; displays and clicks are recorded. Revenue goes to `sendRevenue` on the
/// SDK's thread.
void SetRewardShowSlots(const std::shared_ptr<RewardAdParams>& params, const MainThreadGuard& guard,
                        std::function<void(bool)> answer, std::function<void()> loadNext,
                        void (*sendRevenue)(const IAdCallback&));

}  // namespace KilnSDK::Ad
