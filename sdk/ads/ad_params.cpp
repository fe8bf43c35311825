/*
 * Builds the parameter objects that carry an SDK key, an advert's ids and the event slots between
 * managers and adapters. A manager fills them through setters that can be chained, and the
 * adapter's unit reads the ids and raises the slots. The setters and getters of the advert
 * parameters all go through Set and Get, so a new field should do the same.
 */
#include "sdk/ads/ad_params.h"

namespace KilnSDK::Ad {

std::shared_ptr<SDKParams> SDKParams::Create(std::string sdkKey) {
  auto params = std::make_shared<SDKParams>();
  params->SDK_KEY = std::move(sdkKey);
  return params;
}

SDKParams& SDKParams::SetSdkInitializedEvent(InitializedEvent event) {
  OnSdkInitializedEvent = std::move(event);
  return *this;
}

// A plain new inside a member function can reach a constructor that is not public, which
// std::make_shared could not.
std::shared_ptr<AdParams> AdParams::Create() { return std::shared_ptr<AdParams>(new AdParams()); }
std::shared_ptr<BannerAdParams> BannerAdParams::Create() {
  return std::shared_ptr<BannerAdParams>(new BannerAdParams());
}
std::shared_ptr<RewardAdParams> RewardAdParams::Create() {
  return std::shared_ptr<RewardAdParams>(new RewardAdParams());
}

// These setters return AdParams&, so in a chain the banner or reward setters have to come before
// them.
AdParams& AdParams::SetAdUnitId(std::string id) { return Set(AD_UNIT_ID_, std::move(id)); }
AdParams& AdParams::SetVirtualId(int id) { return Set(VirtualId_, id); }
AdParams& AdParams::SetAdSource(int source) { return Set(AdSource_, source); }
AdParams& AdParams::SetAdType(int type) { return Set(AdType_, type); }
AdParams& AdParams::SetAdModuleId(int id) { return Set(ModuleId_, id); }
AdParams& AdParams::SetAdLoadEvent(AdLoadEvent event) { return Set(OnAdLoadEvent_, std::move(event)); }
AdParams& AdParams::SetAdDisplayedEvent(AdLoadEvent event) { return Set(OnAdDisplayedEvent_, std::move(event)); }
AdParams& AdParams::SetAdClickedEvent(AdEvent event) { return Set(OnAdClickedEvent_, std::move(event)); }
AdParams& AdParams::SetAdRevenuePaidEvent(AdEvent event) { return Set(OnAdRevenuePaidEvent_, std::move(event)); }
AdParams& AdParams::SetAdReviewCreativeIdGeneratedEvent(AdEvent event) {
  return Set(OnAdReviewCreativeIdGeneratedEvent_, std::move(event));
}
AdParams& AdParams::SetAdHiddenEvent(AdEvent event) { return Set(OnAdHiddenEvent_, std::move(event)); }

// Returned by value, so a caller's text does not change when the next load sets another unit id.
std::string AdParams::AD_UNIT_ID() const { return Get(AD_UNIT_ID_); }
int AdParams::VirtualId() const { return Get(VirtualId_); }
int AdParams::AdType() const { return Get(AdType_); }
int AdParams::AdSource() const { return Get(AdSource_); }
int AdParams::ModuleId() const { return Get(ModuleId_); }

// Returns *this instead of the result of Set, which is only an AdParams&, so that a chain keeps
// the banner type.
BannerAdParams& BannerAdParams::SetAdCollapsedEvent(AdEvent event) {
  Set(OnAdCollapsedEvent_, std::move(event));
  return *this;
}
BannerAdParams& BannerAdParams::SetAdExpandedEvent(AdEvent event) {
  Set(OnAdExpandedEvent_, std::move(event));
  return *this;
}
RewardAdParams& RewardAdParams::SetAdReceivedRewardEvent(AdEvent event) {
  Set(OnAdReceivedRewardEvent_, std::move(event));
  return *this;
}

}  // namespace KilnSDK::Ad
