#pragma once
// The payload of every advert event. A text the SDK did not give answers none; a revenue it did not
// give answers 0. The managers report the revenue as US dollars.
#include <memory>
#include <optional>
#include <string>

namespace KilnSDK::Ad {

class IAdCallback {
 public:
  virtual ~IAdCallback() = default;
  /// An error or status text.
  virtual std::optional<std::string> Msg() const = 0;
  /// The adapter's platform name.
  virtual std::optional<std::string> PlatformName() const = 0;
  /// The network that served the impression.
  virtual std::optional<std::string> NetworkName() const = 0;
  virtual std::optional<std::string> DspName() const = 0;
  virtual std::optional<std::string> AdUnitIdentifier() const = 0;
  virtual double Revenue() const = 0;
};
using AdCallbackPtr = std::shared_ptr<const IAdCallback>;

}  // namespace KilnSDK::Ad
