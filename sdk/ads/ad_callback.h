#pragma once
// The payload of every advert event. A text the SDK did not give answers none; a revenue it did not
// give answers 0. The managers report the revenue as US dollars.
#include <memory>
#include <optional>
#include <string>

namespace KilnSDK::Ad {

/// The payload of an advert event (see the file's head).
class IAdCallback {
 public:
  virtual ~IAdCallback() = default;
  /// An error or status text.
  virtual std::optional<std::string> Msg() const = 0;
  /// The adapter's platform name.
  virtual std::optional<std::string> PlatformName() const = 0;
  /// The network that served the impression.
  virtual std::optional<std::string> NetworkName() const = 0;
  /// The advert format as the network names it; the revenue reports send it as "ad_format".
  virtual std::optional<std::string> DspName() const = 0;
  /// The unit id the event is for.
  virtual std::optional<std::string> AdUnitIdentifier() const = 0;
  /// The impression's revenue; 0 when none was given.
  virtual double Revenue() const = 0;
};
using AdCallbackPtr = std::shared_ptr<const IAdCallback>;

}  // namespace KilnSDK::Ad
