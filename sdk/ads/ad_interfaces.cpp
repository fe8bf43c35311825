/*
 * Fills the load slot of a unit's parameters before starting its load, so the callback is in place
 * even when the answer comes at once.
 */
#include "sdk/ads/ad_interfaces.h"

namespace KilnSDK::Ad {

void LoadThroughUnit(const AdUnitPtr& adUnit, AdLoadEvent loadEvent) {
  AdParamsPtr params = adUnit->Params();
  params->SetAdLoadEvent([loadEvent = std::move(loadEvent)](bool ok, const AdCallbackPtr& payload) {
    if (loadEvent) loadEvent(ok, payload);
  });
  if (adUnit->AdType() == EAdType::Banner) {
    adUnit->LoadBanner(std::dynamic_pointer_cast<BannerAdParams>(params));
  } else {
    adUnit->LoadAd(params);
  }
}

}  // namespace KilnSDK::Ad
