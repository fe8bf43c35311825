/*
 * Fills an advert's event slots so that clicks and displays are uploaded, the caller gets its
 * answer and revenue is passed on. The reward version fills two slots of its own and hands the
 * common ones to SetShowEndSlots. A shared flag carries the reward event's outcome to the hidden
 * event, which answers with it.
 */
#include "sdk/ads/show_slots.h"

#include "sdk/ads/ad_reports.h"

namespace KilnSDK::Ad {

void SetShowEndSlots(const AdParamsPtr& params, const MainThreadGuard& guard, std::function<void()> onHidden,
                     void (*sendRevenue)(const IAdCallback&)) {
  // The handlers are stored in the parameters, so a strong pointer here would make the parameters
  // own themselves and keep them alive.
  std::weak_ptr<AdParams> weak = params;
  params->SetAdClickedEvent(guard.PostedToMain(std::function<void(AdCallbackPtr)>(
      [weak](const AdCallbackPtr& payload) { UploadDisplayRecord("a000", weak, payload); })));
  params->SetAdHiddenEvent(guard.PostedToMain(std::function<void(AdCallbackPtr)>(
      [onHidden = std::move(onHidden)](const AdCallbackPtr&) { onHidden(); })));
  params->SetAdRevenuePaidEvent([sendRevenue](const AdCallbackPtr& payload) {
    if (payload) sendRevenue(*payload);
  });
}

void SetRewardShowSlots(const std::shared_ptr<RewardAdParams>& params, const MainThreadGuard& guard,
                        std::function<void(bool)> answer, std::function<void()> loadNext,
                        void (*sendRevenue)(const IAdCallback&)) {
  std::weak_ptr<AdParams> weak = params;
  // Lives on the heap because both handlers outlive this call; it stays false when no reward event
  // runs before the hidden one.
  auto rewarded = std::make_shared<bool>(false);
  params->SetAdReceivedRewardEvent(guard.PostedToMain(std::function<void(AdCallbackPtr)>(
      [rewarded](const AdCallbackPtr&) { *rewarded = true; })));
  params->SetAdDisplayedEvent(guard.PostedToMain(std::function<void(bool, AdCallbackPtr)>(
      [weak, answer, loadNext](bool shown, const AdCallbackPtr& payload) {
        // A successful display gives no answer yet: the hidden handler does, once the reward is
        // settled.
        if (shown) return UploadDisplayRecord("f000", weak, payload);
        answer(false);
        loadNext();
      })));
  SetShowEndSlots(params, guard, [rewarded, answer, loadNext] {
    answer(*rewarded);
    loadNext();
  }, sendRevenue);
}

}  // namespace KilnSDK::Ad
