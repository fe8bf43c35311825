#pragma once
// The device facts the device record carries, behind an interface so the record can be built from
// facts other than the device's own.
#include <string>

namespace NetLayer {

/// The facts a device record is built from (see the file's head).
class IDeviceFacts {
 public:
  virtual ~IDeviceFacts() = default;
  virtual int GetVersionCode() = 0;
  virtual std::string GetCountryCode() = 0;
  virtual std::string GetDeviceId() = 0;
  virtual std::string GetSystemLanguage() = 0;
  /// "WIFI", "4G" or "UNKNOWN".
  virtual std::string GetNetworkType() = 0;
  virtual std::string GetPhoneModel() = 0;
  virtual std::string GetSystemVersionName() = 0;
  /// "GMT+{0}" with the whole hours of the local offset, or "GMT{0}" when it is negative.
  virtual std::string GetTimeZoneDisplay() = 0;
  /// Lower-case; empty without a SIM.
  virtual std::string GetSimCountryIso() = 0;
  virtual std::string GetPackageName() = 0;
  virtual std::string GetOperatingSystem() = 0;
};

/// The device's own facts, as the platform bridge reads them from the Android host.
class PlatformDeviceFacts final : public IDeviceFacts {
 public:
  int GetVersionCode() override;
  std::string GetCountryCode() override;
  std::string GetDeviceId() override;
  std::string GetSystemLanguage() override;
  std::string GetNetworkType() override;
  std::string GetPhoneModel() override;
  std::string GetSystemVersionName() override;
  std::string GetTimeZoneDisplay() override;
  std::string GetSimCountryIso() override;
  std::string GetPackageName() override;
  std::string GetOperatingSystem() override;
};

}  // namespace NetLayer
