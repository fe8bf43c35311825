/*
 * Turns unit parameters and advert payloads into reports for three receivers: the analytics
 * uploader, Firebase and AppsFlyer. Records for a unit are filled from its AdParams and leave
 * through UploadAdRecord, while SendRevenueEvent builds two separate value lists from one
 * callback. The text helpers give both paths the same number formatting and turn absent text into
 * empty text.
 */
#include "sdk/ads/ad_reports.h"

#include "engine/base/number_format.h"
#include "framework/core/main_looper.h"
#include "host/host.h"
#include "net/services/osprey_uploader.h"

namespace KilnSDK::Ad {
namespace {

constexpr const char* kFirebaseAdImpression = "ad_impression";

std::string Text(const std::optional<std::string>& text) { return text.value_or(""); }

}  // namespace

void UploadAdRecord(const std::string& se, const std::string& pt, const std::string& sr, int ad,
                    const std::string& ap, const std::string& ac, int sa, const std::string& at) {
  // Upload105 takes the values in a different order from this function, with at and ap first and
  // pt last. Most are strings, so a swapped pair would still compile.
  if (NetLayer::OspreyUploader* uploader = NetLayer::OspreyUploader::Instance()) {
    uploader->Upload105(at, ap, ad, ac, se, sr, sa, pt);
  }
}

void UploadDisplayRecord(const std::string& se, const std::weak_ptr<AdParams>& unitParams,
                         const AdCallbackPtr& payload) {
  AdParamsPtr params = unitParams.lock();
  if (!params) return;
  // The module id is sent on its own and again in the unit text. A null payload counts as revenue
  // 0.0, so the revenue part is still written.
  UploadAdRecord(se, params->AD_UNIT_ID(), "1", params->AdType(), std::to_string(params->VirtualId()),
                 std::to_string(params->ModuleId()), params->AdSource(),
                 UnitText(std::to_string(params->ModuleId()), payload ? payload->Revenue() : 0.0));
}

// The fallback has six fixed decimals, so 0.5 would read "0.500000".
std::string GeneralText(double value) { return engine::FormatNumber(value).ValueOr(std::to_string(value)); }
std::string GeneralText(float value) { return engine::FormatNumber(value).ValueOr(std::to_string(value)); }

// Id "12" alone gives "id#12"; with a revenue formatted as 0.5 it gives "id#12#0.5:USD". A revenue
// of zero is still a revenue and is written.
std::string UnitText(const std::string& id, std::optional<double> revenue) {
  std::string text = "id#" + id;
  if (revenue) {
    text += '#';
    text += GeneralText(*revenue);
    text += ":USD";
  }
  return text;
}

std::vector<host::FirebaseParameter> FirebaseRevenueParameters(const IAdCallback& callback,
                                                               const std::optional<std::string>& platformName) {
  return {{"ad_platform", Text(platformName ? platformName : callback.PlatformName())},
          {"ad_source", Text(callback.NetworkName())},
          {"ad_format", Text(callback.DspName())},
          {"ad_unit_name", Text(callback.AdUnitIdentifier())},
          {"value", callback.Revenue()},
          {"currency", std::string("USD")}};
}

AppsFlyerSDK::AppsFlyerMgr::EventValues AppsFlyerRevenueValues(const IAdCallback& callback,
                                                               const std::optional<std::string>& platformName) {
  // Unlike Firebase's numeric value, the revenue here is text with six decimals: 0.0123 becomes
  // "0.012300".
  return {{"ad_platform", Text(platformName ? platformName : callback.PlatformName())},
          {"ad_source", Text(callback.NetworkName())},
          {"ad_format", Text(callback.DspName())},
          {"ad_unit_name", Text(callback.AdUnitIdentifier())},
          {"af_revenue", engine::FormatNumber(callback.Revenue(), "F6").ValueOr("0.000000")},
          {"currency", "$"}};
}

void SendRevenueEvent(const IAdCallback& callback, const std::optional<std::string>& platformName) {
  // The parameters are built before posting, so the task owns its copy and the callback need not
  // outlive this call. The host is looked up only when the task runs.
  MainLooper::Post([parameters = FirebaseRevenueParameters(callback, platformName)] {
    if (host::Host* phone = host::Host::Current()) phone->firebase().LogEvent(kFirebaseAdImpression, parameters);
  });
  AppsFlyerSDK::AppsFlyerMgr::SendEvent("ad_revenue", AppsFlyerRevenueValues(callback, platformName));
}

}  // namespace KilnSDK::Ad
