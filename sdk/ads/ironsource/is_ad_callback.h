#pragma once
// The payloads of the IronSource adapter: an event's placement, error and impression data, and the
// start result.
#include <optional>
#include <string>

#include "host/sdk/ironsource_sdk.h"
#include "sdk/ads/ad_interfaces.h"

namespace KilnSDK::Ad::IronSourceAd {

/// What an IronSource event hands the slots: its placement, error and impression data.
class IsAdCallback final : public IAdCallback {
 public:
  static AdCallbackPtr Parse(std::optional<host::IronSourcePlacement> placementInfo,
                             std::optional<host::IronSourceError> errorInfo,
                             std::optional<host::IronSourceImpressionData> impressionData);

  std::optional<std::string> Msg() const override;
  std::optional<std::string> PlatformName() const override { return "ironsource"; }
  std::optional<std::string> NetworkName() const override;
  /// The SDK's name of the advert kind.
  std::optional<std::string> DspName() const override;
  std::optional<std::string> AdUnitIdentifier() const override;
  double Revenue() const override { return impressionData ? impressionData->revenue : 0; }

  std::optional<host::IronSourceError> errorInfo;
  std::optional<host::IronSourcePlacement> placementInfo;
  std::optional<host::IronSourceImpressionData> impressionData;
};

/// Whether IronSource started.
class IsSdkConfiguration final : public ISdkConfiguration {
 public:
  static SdkConfigurationPtr Parse(bool succeed);
  bool IsSuccessfullyInitialized() const override { return mInitialized; }
  bool mInitialized = false;
};

/// The phone's IronSource SDK, or none without a running host (logged).
host::IronSourceSdk* Sdk();

}  // namespace KilnSDK::Ad::IronSourceAd
