/*
 * Fills the slots for one rewarded show, so that the caller gets its answer when the ad closes or
 * fails to display. The reward event only sets a shared flag, which the hidden event reads later;
 * both run on the main thread, so the flag needs no lock.
 */
#include "sdk/ads/reward_show.h"

#include "sdk/ads/ad_reports.h"

namespace KilnSDK::Ad {

void SetRewardShowSlots(const std::shared_ptr<RewardAdParams>& params, const MainThreadGuard& guard,
                        std::function<void(bool)> answer, std::function<void()> loadNext,
                        void (*sendRevenue)(const IAdCallback&)) {
  // Weak, because the slots live in params and a strong capture would keep it alive through
  // itself.
  std::weak_ptr<AdParams> weak = params;
  auto rewarded = std::make_shared<bool>(false);
  params->SetAdReceivedRewardEvent(guard.PostedToMain(std::function<void(AdCallbackPtr)>(
      [rewarded](const AdCallbackPtr&) { *rewarded = true; })));
  params->SetAdDisplayedEvent(guard.PostedToMain(std::function<void(bool, AdCallbackPtr)>(
      [weak, answer, loadNext](bool shown, const AdCallbackPtr& payload) {
        if (shown) return UploadDisplayRecord("f000", weak, payload);
        answer(false);
        loadNext();
      })));
  params->SetAdClickedEvent(guard.PostedToMain(std::function<void(AdCallbackPtr)>(
      [weak](const AdCallbackPtr& payload) { UploadDisplayRecord("a000", weak, payload); })));
  params->SetAdHiddenEvent(guard.PostedToMain(std::function<void(AdCallbackPtr)>(
      [rewarded, answer, loadNext](const AdCallbackPtr&) {
        // True only if the reward's work ran before this.
        answer(*rewarded);
        loadNext();
      })));
  // Not posted: it runs on the raising thread.
  params->SetAdRevenuePaidEvent([sendRevenue](const AdCallbackPtr& payload) {
    if (payload) sendRevenue(*payload);
  });
}

}  // namespace KilnSDK::Ad
