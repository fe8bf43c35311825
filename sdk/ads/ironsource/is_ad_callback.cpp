/*
 * Packs what an IronSource event carries into the payload that the manager's reports read, and
 * finds the SDK on the running host. The parts of a payload are optional because events differ in
 * what they bring; a getter whose part is absent returns no value, and the revenue is then 0.
 */
#include "sdk/ads/ironsource/is_ad_callback.h"

#include "engine/base/log.h"
#include "host/host.h"

namespace KilnSDK::Ad::IronSourceAd {

AdCallbackPtr IsAdCallback::Parse(std::optional<host::IronSourcePlacement> placementInfo,
                                  std::optional<host::IronSourceError> errorInfo,
                                  std::optional<host::IronSourceImpressionData> impressionData) {
  auto payload = std::make_shared<IsAdCallback>();
  payload->placementInfo = std::move(placementInfo);
  payload->errorInfo = std::move(errorInfo);
  payload->impressionData = std::move(impressionData);
  return payload;
}

std::optional<std::string> IsAdCallback::Msg() const {
  // No error part gives no message at all, which keeps it distinct from an error whose description
  // is empty.
  if (!errorInfo) return std::nullopt;
  return errorInfo->description;
}
std::optional<std::string> IsAdCallback::NetworkName() const {
  if (!impressionData) return std::nullopt;
  return impressionData->adNetwork;
}
std::optional<std::string> IsAdCallback::DspName() const {
  if (!impressionData) return std::nullopt;
  return impressionData->adUnit;
}
std::optional<std::string> IsAdCallback::AdUnitIdentifier() const {
  if (!impressionData) return std::nullopt;
  // The identifier is the instance id; the impression's adUnit field goes out through DspName.
  return impressionData->instanceId;
}

SdkConfigurationPtr IsSdkConfiguration::Parse(bool succeed) {
  auto result = std::make_shared<IsSdkConfiguration>();
  result->mInitialized = succeed;
  return result;
}

host::IronSourceSdk* Sdk() {
  host::Host* phone = host::Host::Current();
  if (!phone) {
    engine::Log::Error("IsAdPlatform: no phone to reach the IronSource SDK on");
    return nullptr;
  }
  // The pointer refers to an object held by the host, so callers must not delete it, and they must
  // test for null before use.
  return &phone->ironSource();
}

}  // namespace KilnSDK::Ad::IronSourceAd
