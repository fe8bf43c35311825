/*
 * Translates between manager calls and the IronSource SDK. Initialising a unit stores its
 * parameters and subscribes its handlers; the load and show calls of the full-screen units store
 * their parameters again and then make the SDK request. A later load, show, click or close event
 * reads whichever parameters are stored at that moment and raises one of their slots with a parsed
 * payload. Initialise a unit before loading through it, as an outcome reaches only subscribed
 * units. When no SDK can be reached, parameters are still stored but nothing is requested.
 */
#include "sdk/ads/ironsource/is_ad_units.h"

#include "engine/base/log.h"
#include "sdk/ads/ironsource/is_ad_callback.h"

namespace KilnSDK::Ad::IronSourceAd {
namespace {

// Payload for events that arrive without data: placement, error and impression are all absent.
AdCallbackPtr Empty() { return IsAdCallback::Parse(std::nullopt, std::nullopt, std::nullopt); }
AdCallbackPtr Failure(const host::IronSourceError& error) {
  return IsAdCallback::Parse(std::nullopt, error, std::nullopt);
}
AdCallbackPtr Placed(const host::IronSourcePlacement& placement) {
  return IsAdCallback::Parse(placement, std::nullopt, std::nullopt);
}

}  // namespace

// Params() hands out a shared pointer and releases its lock before the slot runs. The slot may
// therefore call back into this unit, even to store other parameters, without deadlocking, while p
// keeps the raised object alive.
void IsAdUnit::OnAdReadyEvent() {
  if (AdParamsPtr p = Params()) p->RaiseLoad(true, Empty());
}
// Success and failure of a load share one slot, told apart by the flag; an event that finds no
// stored parameters is dropped.
void IsAdUnit::OnAdLoadFailedEvent(const host::IronSourceError& error) {
  if (AdParamsPtr p = Params()) p->RaiseLoad(false, Failure(error));
}
// Runs on the SDK thread, unlike the other handlers here, so whatever sits in the revenue slot
// must not assume the main thread.
void IsAdUnit::OnAdRevenuePaidEvent(const host::IronSourceImpressionData& impression) {
  if (AdParamsPtr p = Params()) p->RaiseRevenuePaid(IsAdCallback::Parse(std::nullopt, std::nullopt, impression));
}
void IsAdUnit::OnAdOpenedEvent() {
  if (AdParamsPtr p = Params()) p->RaiseDisplayed(true, Empty());
}
// Pairs with the opened event: one displayed slot gets true from there and false, with the error,
// from here.
void IsAdUnit::OnAdShowFailedEvent(const host::IronSourceError& error) {
  if (AdParamsPtr p = Params()) p->RaiseDisplayed(false, Failure(error));
}
void IsAdUnit::OnAdClickedEvent() {
  if (AdParamsPtr p = Params()) p->RaiseClicked(Empty());
}
void IsAdUnit::OnAdClosedEvent() {
  if (AdParamsPtr p = Params()) p->RaiseHidden(Empty());
}

// Interstitial.

void IsInterAdUnit::InitAd(AdParamsPtr param) {
  // Stored before subscribing, because an event that came in between would find no parameters and
  // be lost.
  Keep(std::move(param));
  host::IronSourceSdk* sdk = Sdk();
  if (!sdk) return;
  sdk->onInterstitialAdReadyEvent.Subscribe(Weak<IsAdUnit>(&IsAdUnit::OnAdReadyEvent));
  sdk->onInterstitialAdLoadFailedEvent.Subscribe(Weak<IsAdUnit>(&IsAdUnit::OnAdLoadFailedEvent));
  sdk->onInterstitialAdOpenedEvent.Subscribe(Weak<IsAdUnit>(&IsAdUnit::OnAdOpenedEvent));
  sdk->onInterstitialAdShowFailedEvent.Subscribe(Weak<IsAdUnit>(&IsAdUnit::OnAdShowFailedEvent));
  sdk->onInterstitialAdClickedEvent.Subscribe(Weak<IsAdUnit>(&IsAdUnit::OnAdClickedEvent));
  sdk->onInterstitialAdClosedEvent.Subscribe(Weak<IsAdUnit>(&IsAdUnit::OnAdClosedEvent));
  sdk->onImpressionDataReadyEvent.Subscribe(Weak<IsAdUnit>(&IsAdUnit::OnAdRevenuePaidEvent));
}
void IsInterAdUnit::LoadAd(AdParamsPtr param) {
  // The new parameters go in before the request, so the result of this load is raised on them and
  // not on the previous ones.
  Keep(std::move(param));
  if (host::IronSourceSdk* sdk = Sdk()) sdk->LoadInterstitial();
}
bool IsInterAdUnit::IsAdReady(AdParamsPtr) {
  // Readiness belongs to the app's single interstitial, so the argument is ignored and a missing
  // SDK counts as not ready.
  host::IronSourceSdk* sdk = Sdk();
  return sdk && sdk->IsInterstitialReady();
}
void IsInterAdUnit::ShowAd(AdParamsPtr param) {
  Keep(std::move(param));
  host::IronSourceSdk* sdk = Sdk();
  // When nothing is ready the call ends silently: no displayed or hidden slot is raised from here,
  // so a caller waiting for an answer has to check IsAdReady first.
  if (sdk && sdk->IsInterstitialReady()) sdk->ShowInterstitial();
}

// Rewarded video.

void IsRewardAdUnit::InitAd(AdParamsPtr param) {
  Keep(std::move(param));
  host::IronSourceSdk* sdk = Sdk();
  if (!sdk) return;
  sdk->onRewardedVideoAdReadyEvent.Subscribe(Weak<IsAdUnit>(&IsAdUnit::OnAdReadyEvent));
  sdk->onRewardedVideoAdLoadFailedEvent.Subscribe(Weak<IsAdUnit>(&IsAdUnit::OnAdLoadFailedEvent));
  sdk->onRewardedVideoAdOpenedEvent.Subscribe(Weak<IsAdUnit>(&IsAdUnit::OnAdOpenedEvent));
  sdk->onRewardedVideoAdShowFailedEvent.Subscribe(Weak<IsAdUnit>(&IsAdUnit::OnAdShowFailedEvent));
  // A rewarded click brings a placement, which the base click handler has no parameter for, so
  // this stream gets its own handler. Weak casts the unit down to IsRewardAdUnit, which holds
  // because the handler is made by that same object.
  sdk->onRewardedVideoAdClickedEvent.Subscribe(Weak<IsRewardAdUnit>(&IsRewardAdUnit::OnPlacementClickedEvent));
  sdk->onRewardedVideoAdClosedEvent.Subscribe(Weak<IsAdUnit>(&IsAdUnit::OnAdClosedEvent));
  sdk->onRewardedVideoAdRewardedEvent.Subscribe(Weak<IsRewardAdUnit>(&IsRewardAdUnit::OnAdRewardedEvent));
  sdk->onImpressionDataReadyEvent.Subscribe(Weak<IsAdUnit>(&IsAdUnit::OnAdRevenuePaidEvent));
}
void IsRewardAdUnit::LoadAd(AdParamsPtr param) {
  Keep(std::move(param));
  if (host::IronSourceSdk* sdk = Sdk()) sdk->LoadRewardedVideo();
}
bool IsRewardAdUnit::IsAdReady(AdParamsPtr) {
  host::IronSourceSdk* sdk = Sdk();
  return sdk && sdk->IsRewardedVideoAvailable();
}
void IsRewardAdUnit::ShowAd(AdParamsPtr param) {
  Keep(std::move(param));
  host::IronSourceSdk* sdk = Sdk();
  // The parameters stored above receive the whole show: opened, reward and closed events are
  // raised on them.
  if (sdk && sdk->IsRewardedVideoAvailable()) sdk->ShowRewardedVideo();
}
void IsRewardAdUnit::OnPlacementClickedEvent(const host::IronSourcePlacement& placement) {
  if (AdParamsPtr p = Params()) p->RaiseClicked(Placed(placement));
}
void IsRewardAdUnit::OnAdRewardedEvent(const host::IronSourcePlacement& placement) {
  // The reward slot exists only on RewardAdParams. Parameters of another type, or none at all,
  // both make the cast null and end in the log, so the reward is not passed on.
  auto params = std::dynamic_pointer_cast<RewardAdParams>(Params());
  if (!params) {
    engine::Log::Error("RewardAd please use RewardAdParams.");
    return;
  }
  params->RaiseReceivedReward(Placed(placement));
}

// Banner.

void IsBannerAdUnit::InitAd(AdParamsPtr) { engine::Log::Info("[IronSource]: please use InitBanner()."); }
// The generic calls only log for a banner. Unlike the base class versions they do not store the
// argument, so the parameters given to InitBanner stay in force.
void IsBannerAdUnit::LoadAd(AdParamsPtr) { engine::Log::Info("[IronSource]: please use LoadBanner()."); }
void IsBannerAdUnit::ShowAd(AdParamsPtr) { engine::Log::Info("[IronSource]: please use ShowBanner()."); }

void IsBannerAdUnit::InitBanner(std::shared_ptr<BannerAdParams> param) {
  // Kept through the base pointer type, which is enough here because the banner handlers raise
  // only base slots.
  Keep(std::move(param));
  host::IronSourceSdk* sdk = Sdk();
  if (!sdk) return;
  sdk->onBannerAdLoadedEvent.Subscribe(Weak<IsAdUnit>(&IsAdUnit::OnAdReadyEvent));
  sdk->onBannerAdLoadFailedEvent.Subscribe(Weak<IsAdUnit>(&IsAdUnit::OnAdLoadFailedEvent));
  sdk->onBannerAdClickedEvent.Subscribe(Weak<IsAdUnit>(&IsAdUnit::OnAdClickedEvent));
  sdk->onBannerAdScreenPresentedEvent.Subscribe(Weak<IsBannerAdUnit>(&IsBannerAdUnit::OnAdScreenPresentedEvent));
  sdk->onBannerAdScreenDismissedEvent.Subscribe(Weak<IsBannerAdUnit>(&IsBannerAdUnit::OnAdScreenDismissedEvent));
  sdk->onBannerAdLeftApplicationEvent.Subscribe(Weak<IsBannerAdUnit>(&IsBannerAdUnit::OnAdLeftApplicationEvent));
}
void IsBannerAdUnit::ShowBanner() {
  if (host::IronSourceSdk* sdk = Sdk()) {
    // Each call issues a load, and its outcome comes back through the ready or load-failed
    // handler.
    sdk->LoadBanner(host::IronSourceBannerSize::Banner, host::IronSourceBannerPosition::Bottom);
  }
}
void IsBannerAdUnit::HideBanner() {
  if (host::IronSourceSdk* sdk = Sdk()) sdk->HideBanner();
}
// The three screen events are logged only and leave the parameters' slots alone.
void IsBannerAdUnit::OnAdScreenPresentedEvent() { engine::Log::Info("[IronSource]: banner screen presented"); }
void IsBannerAdUnit::OnAdScreenDismissedEvent() { engine::Log::Info("[IronSource]: banner screen dismissed"); }
void IsBannerAdUnit::OnAdLeftApplicationEvent() { engine::Log::Info("[IronSource]: banner left the application"); }

}  // namespace KilnSDK::Ad::IronSourceAd
