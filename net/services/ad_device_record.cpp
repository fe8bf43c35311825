/*
 * Fills the advert API's device description from the device facts, with fallbacks for the country
 * and whole hours since the first run.
 */
#include "net/services/ad_device_record.h"

#include <algorithm>
#include <cctype>

namespace NetLayer {
namespace {

constexpr std::int64_t kHourMs = 3600LL * 1000;

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Matches the start of the name, case included; a system that fits none of the prefixes is 0.
int DeviceType(const std::string& operatingSystem) {
  if (operatingSystem.starts_with("Android")) return 1;
  if (operatingSystem.starts_with("iOS") || operatingSystem.starts_with("iPhone")) return 2;
  return 0;
}

// Rounded down, also before the first run (a clock set back).
int HoursBetween(std::int64_t fromMs, std::int64_t toMs) {
  const std::int64_t diff = toMs - fromMs;
  // Integer division truncates toward zero, so a negative gap is rounded up as a positive number
  // and then negated: -1 ms gives -1 hour, not 0, and -3600000 ms also gives -1.
  const std::int64_t hours = diff >= 0 ? diff / kHourMs : -((-diff + kHourMs - 1) / kHourMs);
  // Clamped before the cast so that a huge gap ends at the int limits instead of wrapping.
  return static_cast<int>(std::clamp<std::int64_t>(hours, INT32_MIN, INT32_MAX));
}

}  // namespace

AdDeviceRecord BuildAdDeviceRecord(IDeviceFacts& facts, int cid, std::int64_t nowLocalMs, std::int64_t firstRunLocalMs) {
  AdDeviceRecord record;
  record.app_version = facts.GetVersionCode();
  record.device_type = DeviceType(facts.GetOperatingSystem());
  record.phone_model = facts.GetPhoneModel();
  record.net_type = facts.GetNetworkType();
  record.device_id = facts.GetDeviceId();
  record.system_version = facts.GetSystemVersionName();
  record.package_name = facts.GetPackageName();
  record.language = facts.GetSystemLanguage();
  record.sim_country = facts.GetSimCountryIso();
  // The SIM's country comes first, then the device's country code, then the language, so
  // record.language must be set before this point.
  if (record.sim_country.empty()) record.sim_country = Lower(facts.GetCountryCode());
  if (record.sim_country.empty()) record.sim_country = Lower(record.language);
  record.zone = facts.GetTimeZoneDisplay();
  record.cid = cid;
  // Without a stored first run the app is in its first run.
  record.activate_length = firstRunLocalMs < 0 ? 0 : HoursBetween(firstRunLocalMs, nowLocalMs);
  return record;
}

}  // namespace NetLayer
