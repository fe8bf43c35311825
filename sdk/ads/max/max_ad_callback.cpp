/*
 * Packs what MAX reports into payload objects and finds the SDK itself. A payload keeps the
 * event's id, ad information and error side by side, and its accessors answer from whichever of
 * them is present.
 */
#include "sdk/ads/max/max_ad_callback.h"

#include "engine/base/log.h"
#include "host/host.h"

namespace KilnSDK::Ad::AppLovinMax {

// The parts left out decide what can be read later: a failed load has an error but no ad
// information, so Msg answers and NetworkName is empty, while a failed display carries both.
AdCallbackPtr MaxAdCallback::Parse(std::string adUnitId, std::optional<host::MaxAdInfo> adInfo,
                                   std::optional<host::MaxErrorInfo> errorInfo) {
  auto payload = std::make_shared<MaxAdCallback>();
  payload->adUnitId = std::move(adUnitId);
  payload->adInfo = std::move(adInfo);
  payload->errorInfo = std::move(errorInfo);
  return payload;
}

std::optional<std::string> MaxAdCallback::Msg() const {
  if (!errorInfo) return std::nullopt;
  return errorInfo->message;
}
std::optional<std::string> MaxAdCallback::NetworkName() const {
  if (!adInfo) return std::nullopt;
  return adInfo->networkName;
}
std::optional<std::string> MaxAdCallback::DspName() const {
  if (!adInfo) return std::nullopt;
  return adInfo->adFormat;
}
std::optional<std::string> MaxAdCallback::AdUnitIdentifier() const {
  if (!adInfo) return std::nullopt;
  return adInfo->adUnitIdentifier;
}

SdkConfigurationPtr MaxSdkConfiguration::Parse(host::MaxSdkConfiguration configuration) {
  auto result = std::make_shared<MaxSdkConfiguration>();
  result->mSdkConfiguration = std::move(configuration);
  return result;
}

bool MaxSdkConfiguration::IsSuccessfullyInitialized() const {
  host::MaxSdk* sdk = Sdk();
  return sdk && sdk->IsInitialized();
}

// Looked up afresh on each call, so callers must check for null each time.
host::MaxSdk* Sdk() {
  host::Host* phone = host::Host::Current();
  if (!phone) {
    engine::Log::Error("MaxAdPlatform: no phone to reach the MAX SDK on");
    return nullptr;
  }
  return &phone->max();
}

}  // namespace KilnSDK::Ad::AppLovinMax
