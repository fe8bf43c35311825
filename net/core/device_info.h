#pragma once
// The device record most web APIs send, enciphered, as the query key "device".
#include <string>

#include "engine/base/json_record.h"
#include "net/core/device_facts.h"

namespace NetLayer {

/// The device record (see the file's head).
struct DeviceRecord {
  int app_version_number = 0;
  /// The distribution channel code, fixed.
  std::string channel = "200";
  std::string country;
  /// The device id.
  std::string did;
  /// Fixed at 1.
  int user_type = 1;
  std::string lang;
  std::string net_type;
  std::string phone_model;
  std::string system_version_name;
  std::string time_zone;
  /// The device type code, fixed at 1.
  int dtype = 1;
  BRIMFUL_JSON_FIELDS(DeviceRecord, app_version_number, channel, country, did, user_type, lang, net_type,
                      phone_model, system_version_name, time_zone, dtype)
};

/// The record of the device as the facts give it now, as compact JSON in field order.
std::string BuildDeviceInfo(IDeviceFacts& facts);

}  // namespace NetLayer
