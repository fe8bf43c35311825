/*
 * Feeds a fixed set of device facts to BuildDeviceInfo and compares the resulting JSON as exact
 * text, so a renamed key, a changed type or a moved field fails the test.
 */
#include "net/core/device_info.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/base/json.h"

namespace NetLayer {
namespace {

class FixedFacts final : public IDeviceFacts {
 public:
  int GetVersionCode() override { return 57; }
  std::string GetCountryCode() override { return "BR"; }
  std::string GetDeviceId() override { return "a1b2c3"; }
  std::string GetSystemLanguage() override { return "pt"; }
  std::string GetNetworkType() override { return "WIFI"; }
  std::string GetPhoneModel() override { return "Pixel 7"; }
  std::string GetSystemVersionName() override { return "14"; }
  std::string GetTimeZoneDisplay() override { return "GMT-3"; }
  std::string GetSimCountryIso() override { return "br"; }
  std::string GetPackageName() override { return "com.example.brimful"; }
  std::string GetOperatingSystem() override { return "Android OS 14"; }
};

TEST(DeviceRecord, CarriesTheFactsAndFixedValuesInFieldOrder) {
  FixedFacts facts;
  // The channel, user_type and dtype values come from no fact. Country takes "BR" from
  // GetCountryCode, not "br" from GetSimCountryIso, and the package name and operating system are
  // left out of the record.
  EXPECT_EQ(BuildDeviceInfo(facts),
            R"({"app_version_number":57,"channel":"200","country":"BR","did":"a1b2c3","user_type":1,"lang":"pt",)"
            R"("net_type":"WIFI","phone_model":"Pixel 7","system_version_name":"14","time_zone":"GMT-3","dtype":1})");
}

}  // namespace
}  // namespace NetLayer
