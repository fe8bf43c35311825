#pragma once
// The device description the advert-module API sends in its request body.
#include <cstdint>
#include <string>

#include "engine/base/json_record.h"
#include "net/core/device_facts.h"

namespace NetLayer {

/// The advert-module API's device description (see the file's head).
struct AdDeviceRecord {
  int app_version = 0;
  /// 1 Android, 2 iOS, 0 anything else.
  int device_type = 0;
  std::string phone_model;
  std::string net_type;
  std::string device_id;
  std::string system_version;
  std::string package_name;
  /// The SIM's country; without a SIM the device's country, then its language, in lower case.
  std::string sim_country;
  std::string language;
  std::string zone;
  /// The distribution channel code, fixed.
  std::string channel = "200";
  /// The client id of the server row.
  int cid = 0;
  /// Whole hours since the first run; 0 in the first run.
  int activate_length = 0;
  BRIMFUL_JSON_FIELDS(AdDeviceRecord, app_version, device_type, phone_model, net_type, device_id, system_version,
                      package_name, sim_country, language, zone, channel, cid, activate_length)
};

/// The description as the facts give it now; activate_length is the whole hours from the first run
/// (local ms, -1 when never stored, which counts as 0) to now (local ms).
AdDeviceRecord BuildAdDeviceRecord(IDeviceFacts& facts, int cid, std::int64_t nowLocalMs, std::int64_t firstRunLocalMs);

}  // namespace NetLayer
