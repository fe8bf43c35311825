#pragma once
// The device description the advert-module API sends in its request body.
#include <cstdint>
#include <string>

#include "engine/base/json_record.h"
#include "net/core/device_facts.h"

namespace NetLayer {

struct AdDeviceRecord {
  int app_version = 0;
  int device_type = 0;
  std::string phone_model;
  std::string net_type;
  std::string device_id;
  std::string system_version;
  std::string package_name;
  std::string sim_country;
  std::string language;
  std::string zone;
  std::string channel = "200";
  int cid = 0;
  int activate_length = 0;
  BRIMFUL_JSON_FIELDS(AdDeviceRecord, app_version, device_type, phone_model, net_type, device_id, system_version,
                      package_name, sim_country, language, zone, channel, cid, activate_length)
};

/// The description as the facts give it now; activate_length is the whole hours from the first run
/// (local ms, -1 when never stored, which counts as 0) to now (local ms).
AdDeviceRecord BuildAdDeviceRecord(IDeviceFacts& facts, int cid, std::int64_t nowLocalMs, std::int64_t firstRunLocalMs);

}  // namespace NetLayer
