/*
 * Copies eight facts into a fresh record and serialises it; the channel, user_type and dtype
 * values are not asked for and keep the defaults of the record's declaration.
 */
#include "net/core/device_info.h"

namespace NetLayer {

std::string BuildDeviceInfo(IDeviceFacts& facts) {
  DeviceRecord record;
  record.app_version_number = facts.GetVersionCode();
  record.country = facts.GetCountryCode();
  record.did = facts.GetDeviceId();
  record.lang = facts.GetSystemLanguage();
  record.net_type = facts.GetNetworkType();
  record.phone_model = facts.GetPhoneModel();
  record.system_version_name = facts.GetSystemVersionName();
  record.time_zone = facts.GetTimeZoneDisplay();
  return engine::ToJsonText(record);
}

}  // namespace NetLayer
