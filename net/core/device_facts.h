#pragma once
// The device facts the web layer sends with its requests. The platform bridge installs the answers
// of the Android host; until it does, the engine's own facts answer.
#include <memory>
#include <string>

namespace NetLayer {

class IDeviceFacts {
 public:
  virtual ~IDeviceFacts() = default;
  /// The app's version code; 0 while unreadable.
  virtual int GetVersionCode() = 0;
  /// The locale's country code.
  virtual std::string GetCountryCode() = 0;
  /// The device id.
  virtual std::string GetDeviceId() = 0;
  /// The locale's language code.
  virtual std::string GetSystemLanguage() = 0;
  /// "WIFI", "4G" or "UNKNOWN".
  virtual std::string GetNetworkType() = 0;
  virtual std::string GetPhoneModel() = 0;
  /// The operating system's release text.
  virtual std::string GetSystemVersionName() = 0;
  /// "GMT+{0}" with the whole hours of the local offset, or "GMT{0}" when it is negative.
  virtual std::string GetTimeZoneDisplay() = 0;
};

/// The installed facts.
IDeviceFacts& DeviceFacts();
/// Installs facts; an empty pointer puts the engine's back.
void InstallDeviceFacts(std::shared_ptr<IDeviceFacts> facts);

/// The time-zone text of an offset east of UTC in minutes: whole hours, truncated toward zero.
std::string TimeZoneDisplay(int offsetMinutes);

}  // namespace NetLayer
