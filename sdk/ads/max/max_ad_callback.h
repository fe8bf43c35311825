#pragma once
// The payloads of the AppLovin MAX adapter: an event's ad information and error, and the start result.
#include <optional>
#include <string>

#include "host/sdk/max_sdk.h"
#include "sdk/ads/ad_interfaces.h"

namespace KilnSDK::Ad::AppLovinMax {

/// What a MAX event hands the slots: its ad information and error.
class MaxAdCallback final : public IAdCallback {
 public:
  static AdCallbackPtr Parse(std::string adUnitId, std::optional<host::MaxAdInfo> adInfo,
                             std::optional<host::MaxErrorInfo> errorInfo);

  std::optional<std::string> Msg() const override;
  std::optional<std::string> PlatformName() const override { return "appLovin"; }
  std::optional<std::string> NetworkName() const override;
  std::optional<std::string> DspName() const override;
  /// The ad information's unit id, not the one kept beside it.
  std::optional<std::string> AdUnitIdentifier() const override;
  double Revenue() const override { return adInfo ? adInfo->revenue : 0; }

  std::string adUnitId;
  std::optional<host::MaxAdInfo> adInfo;
  std::optional<host::MaxErrorInfo> errorInfo;
};

/// Whether MAX started.
class MaxSdkConfiguration final : public ISdkConfiguration {
 public:
  static SdkConfigurationPtr Parse(host::MaxSdkConfiguration configuration);
  /// Whether the SDK reports itself started now; the kept configuration is not consulted.
  bool IsSuccessfullyInitialized() const override;

  host::MaxSdkConfiguration mSdkConfiguration;
};

/// The phone's MAX SDK, or none without a running host (logged).
host::MaxSdk* Sdk();

}  // namespace KilnSDK::Ad::AppLovinMax
