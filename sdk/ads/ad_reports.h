#pragma once
// What the advert managers report: advert records for the analytics backend and, for every impression
// revenue, Firebase's ad-impression event and AppsFlyer's "ad_revenue" event.
#include <optional>
#include <string>
#include <vector>

#include "host/sdk/firebase_sdk.h"
#include "sdk/ads/ad_callback.h"
#include "sdk/ads/ad_params.h"
#include "sdk/attribution/apps_flyer_mgr.h"

namespace KilnSDK::Ad {

/// Hands one advert record to the analytics uploader; dropped while there is none.
void UploadAdRecord(const std::string& se, const std::string& pt, const std::string& sr, int ad,
                    const std::string& ap, const std::string& ac, int sa, const std::string& at);

/// The display ("f000") or click ("a000") record of a unit, from the values of its last load; nothing
/// once the unit is gone.
void UploadDisplayRecord(const std::string& se, const std::weak_ptr<AdParams>& unitParams,
                         const AdCallbackPtr& payload);

/// A number as general decimal text in the invariant culture.
std::string GeneralText(double value);
std::string GeneralText(float value);
/// "id#" and the id, and with a revenue "#", the revenue and ":USD".
std::string UnitText(const std::string& id, std::optional<double> revenue = std::nullopt);

/// Firebase's parameters for an impression, in their order.
std::vector<host::FirebaseParameter> FirebaseRevenueParameters(const IAdCallback& callback,
                                                               const std::optional<std::string>& platformName);
/// AppsFlyer's "ad_revenue" values for an impression, in their order.
AppsFlyerSDK::AppsFlyerMgr::EventValues AppsFlyerRevenueValues(const IAdCallback& callback,
                                                               const std::optional<std::string>& platformName);

/// Raises both revenue events: Firebase's through MainLooper (on the main thread), AppsFlyer's at once
/// on the calling thread. `platformName` replaces the payload's platform name when given.
void SendRevenueEvent(const IAdCallback& callback, const std::optional<std::string>& platformName = std::nullopt);

}  // namespace KilnSDK::Ad
