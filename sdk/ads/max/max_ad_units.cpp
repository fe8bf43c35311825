/*
 * Connects MAX's event streams to the parameters a manager supplies, and its load, show and
 * readiness calls to the SDK. Each unit stores its parameters and subscribes in its init call;
 * from then on the handlers wrap the event's id, information and error in a MaxAdCallback and
 * raise one slot of the parameters stored at that moment. Interstitial and rewarded units share
 * one set of handlers, while the banner subscribes its own selection and addresses the SDK by the
 * id it was created with.
 */
#include "sdk/ads/max/max_ad_units.h"

#include "engine/base/log.h"
#include "sdk/ads/max/max_ad_callback.h"

namespace KilnSDK::Ad::AppLovinMax {

// Empty when no parameters are stored yet; the readiness checks then ask the SDK about an empty
// id.
std::string MaxAdUnit::UnitId() const {
  AdParamsPtr params = Params();
  return params ? params->AD_UNIT_ID() : std::string();
}

// The event's id goes into the payload without being compared with the stored one. A unit storing
// "a" that hears a load of "b" raises its own load slot with a payload saying "b", so a listener
// that cares must compare.
void MaxAdUnit::OnAdLoadedEvent(const std::string& id, const host::MaxAdInfo& info) {
  if (AdParamsPtr p = Params()) p->RaiseLoad(true, MaxAdCallback::Parse(id, info, std::nullopt));
}
void MaxAdUnit::OnAdLoadFailedEvent(const std::string& id, const host::MaxErrorInfo& error) {
  if (AdParamsPtr p = Params()) p->RaiseLoad(false, MaxAdCallback::Parse(id, std::nullopt, error));
}
void MaxAdUnit::OnAdClickedEvent(const std::string& id, const host::MaxAdInfo& info) {
  if (AdParamsPtr p = Params()) p->RaiseClicked(MaxAdCallback::Parse(id, info, std::nullopt));
}
void MaxAdUnit::OnAdRevenuePaidEvent(const std::string& id, const host::MaxAdInfo& info) {
  if (AdParamsPtr p = Params()) p->RaiseRevenuePaid(MaxAdCallback::Parse(id, info, std::nullopt));
}
void MaxAdUnit::OnAdDisplayedEvent(const std::string& id, const host::MaxAdInfo& info) {
  if (AdParamsPtr p = Params()) p->RaiseDisplayed(true, MaxAdCallback::Parse(id, info, std::nullopt));
}
// The one handler here that fills both halves of the payload: the error explains the failure and
// the ad information says which ad failed.
void MaxAdUnit::OnAdDisplayFailedEvent(const std::string& id, const host::MaxErrorInfo& error,
                                       const host::MaxAdInfo& info) {
  if (AdParamsPtr p = Params()) p->RaiseDisplayed(false, MaxAdCallback::Parse(id, info, error));
}
void MaxAdUnit::OnAdHiddenEvent(const std::string& id, const host::MaxAdInfo& info) {
  if (AdParamsPtr p = Params()) p->RaiseHidden(MaxAdCallback::Parse(id, info, std::nullopt));
}

// Works for both full-screen kinds because their streams have the same type; the caller picks the
// kind by the member it passes in.
void MaxAdUnit::SubscribeFullscreen(host::MaxFullscreenEvents& events) {
  events.OnAdLoadedEvent.Subscribe(Weak(&MaxAdUnit::OnAdLoadedEvent));
  events.OnAdLoadFailedEvent.Subscribe(Weak(&MaxAdUnit::OnAdLoadFailedEvent));
  events.OnAdDisplayedEvent.Subscribe(Weak(&MaxAdUnit::OnAdDisplayedEvent));
  events.OnAdDisplayFailedEvent.Subscribe(Weak(&MaxAdUnit::OnAdDisplayFailedEvent));
  events.OnAdClickedEvent.Subscribe(Weak(&MaxAdUnit::OnAdClickedEvent));
  events.OnAdHiddenEvent.Subscribe(Weak(&MaxAdUnit::OnAdHiddenEvent));
  events.OnAdRevenuePaidEvent.Subscribe(Weak(&MaxAdUnit::OnAdRevenuePaidEvent));
}

// Interstitial.

void MaxInterAdUnit::InitAd(AdParamsPtr param) {
  // Stored first, so that an event arriving right after subscription finds parameters to raise.
  Keep(std::move(param));
  if (host::MaxSdk* sdk = Sdk()) SubscribeFullscreen(sdk->interstitial);
}
void MaxInterAdUnit::LoadAd(AdParamsPtr param) {
  // Passed as a copy, not moved, since the id is read from param on the next line. The caller must
  // not pass null: it is dereferenced whenever the SDK is reachable.
  Keep(param);
  if (host::MaxSdk* sdk = Sdk()) sdk->LoadInterstitial(param->AD_UNIT_ID());
}
bool MaxInterAdUnit::IsAdReady(AdParamsPtr) {
  host::MaxSdk* sdk = Sdk();
  // The argument is ignored and the stored id decides. If "a" was stored last, asking with the
  // parameters of "b" still answers for "a".
  return sdk && sdk->IsInterstitialReady(UnitId());
}
void MaxInterAdUnit::ShowAd(AdParamsPtr param) {
  Keep(param);
  host::MaxSdk* sdk = Sdk();
  // Uses the id of the parameters given, which were just stored, so the following events land on
  // them. If that ad is not ready, nothing is shown and no slot is raised from here.
  if (sdk && sdk->IsInterstitialReady(param->AD_UNIT_ID())) sdk->ShowInterstitial(param->AD_UNIT_ID());
}

// Rewarded.

void MaxRewardAdUnit::InitAd(AdParamsPtr param) {
  Keep(std::move(param));
  host::MaxSdk* sdk = Sdk();
  if (!sdk) return;
  SubscribeFullscreen(sdk->rewarded);
  // The reward stream exists only for this kind, so it is added beside the shared seven.
  sdk->rewarded.OnAdReceivedRewardEvent.Subscribe(Weak(&MaxRewardAdUnit::OnAdReceivedRewardEvent));
}
void MaxRewardAdUnit::LoadAd(AdParamsPtr param) {
  Keep(param);
  if (host::MaxSdk* sdk = Sdk()) sdk->LoadRewardedAd(param->AD_UNIT_ID());
}
bool MaxRewardAdUnit::IsAdReady(AdParamsPtr) {
  host::MaxSdk* sdk = Sdk();
  return sdk && sdk->IsRewardedAdReady(UnitId());
}
void MaxRewardAdUnit::ShowAd(AdParamsPtr param) {
  Keep(param);
  host::MaxSdk* sdk = Sdk();
  if (sdk && sdk->IsRewardedAdReady(param->AD_UNIT_ID())) sdk->ShowRewardedAd(param->AD_UNIT_ID());
}
void MaxRewardAdUnit::OnAdReceivedRewardEvent(const std::string& id, const host::MaxReward&,
                                              const host::MaxAdInfo& info) {
  // Null both for stored parameters of another type and for none at all; either way the reward is
  // logged as an error and not raised. The reward's own details are not forwarded, only the ad
  // information.
  auto params = std::dynamic_pointer_cast<RewardAdParams>(Params());
  if (!params) {
    engine::Log::Error("RewardAd please use RewardAdParams.");
    return;
  }
  params->RaiseReceivedReward(MaxAdCallback::Parse(id, info, std::nullopt));
}

// Banner.

void MaxBannerAdUnit::InitAd(AdParamsPtr) { engine::Log::Info("MaxBannerAdUnit: please use InitBanner()."); }
// The generic calls only log and do not store their argument, so the parameters from InitBanner
// remain the ones raised.
void MaxBannerAdUnit::LoadAd(AdParamsPtr) { engine::Log::Info("MaxBannerAdUnit: please use LoadBanner()."); }
void MaxBannerAdUnit::ShowAd(AdParamsPtr) { engine::Log::Info("MaxBannerAdUnit: please use ShowBanner()."); }

void MaxBannerAdUnit::InitBanner(std::shared_ptr<BannerAdParams> param) {
  Keep(param);
  host::MaxSdk* sdk = Sdk();
  if (!sdk) return;
  // Subscribed before CreateBanner below, so that the first load result is not missed.
  sdk->banner.OnAdLoadedEvent.Subscribe(Weak(&MaxAdUnit::OnAdLoadedEvent));
  sdk->banner.OnAdLoadFailedEvent.Subscribe(Weak(&MaxAdUnit::OnAdLoadFailedEvent));
  sdk->banner.OnAdClickedEvent.Subscribe(Weak(&MaxAdUnit::OnAdClickedEvent));
  sdk->banner.OnAdRevenuePaidEvent.Subscribe(Weak(&MaxAdUnit::OnAdRevenuePaidEvent));
  sdk->banner.OnAdExpandedEvent.Subscribe(Weak(&MaxBannerAdUnit::OnAdExpandedEvent));
  sdk->banner.OnAdCollapsedEvent.Subscribe(Weak(&MaxBannerAdUnit::OnAdCollapsedEvent));
  // Remembered apart from the parameters, so the later show, hide and refresh calls keep
  // addressing the banner that was really created. Without an SDK this line is not reached and the
  // id stays as it was.
  createdUnitId_ = param->AD_UNIT_ID();
  sdk->CreateBanner(createdUnitId_, host::MaxBannerPosition::BottomCenter);
  sdk->SetBannerBackgroundColor(createdUnitId_, engine::Color{1, 1, 1, 0});
}

void MaxBannerAdUnit::ShowBanner() {
  if (host::MaxSdk* sdk = Sdk()) sdk->ShowBanner(createdUnitId_);
}
void MaxBannerAdUnit::HideBanner() {
  if (host::MaxSdk* sdk = Sdk()) sdk->HideBanner(createdUnitId_);
}
void MaxBannerAdUnit::StopBannerAutoRefresh() {
  if (host::MaxSdk* sdk = Sdk()) sdk->StopBannerAutoRefresh(createdUnitId_);
}
void MaxBannerAdUnit::StartBannerAutoRefresh() {
  if (host::MaxSdk* sdk = Sdk()) sdk->StartBannerAutoRefresh(createdUnitId_);
}

// Expanded and collapsed slots exist only on BannerAdParams, so both handlers come through this
// cast and skip the event when it fails.
std::shared_ptr<BannerAdParams> MaxBannerAdUnit::BannerParams() const {
  auto params = std::dynamic_pointer_cast<BannerAdParams>(Params());
  if (!params) engine::Log::Error("Banner please use BannerAdParams.");
  return params;
}
void MaxBannerAdUnit::OnAdExpandedEvent(const std::string& id, const host::MaxAdInfo& info) {
  if (auto params = BannerParams()) params->RaiseExpanded(MaxAdCallback::Parse(id, info, std::nullopt));
}
void MaxBannerAdUnit::OnAdCollapsedEvent(const std::string& id, const host::MaxAdInfo& info) {
  if (auto params = BannerParams()) params->RaiseCollapsed(MaxAdCallback::Parse(id, info, std::nullopt));
}

}  // namespace KilnSDK::Ad::AppLovinMax
