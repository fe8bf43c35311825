#include "net/core/device_facts.h"

#include <utility>

#include "engine/base/format.h"
#include "engine/base/wall_clock.h"
#include "engine/core/application.h"

namespace NetLayer {
namespace {

// What the engine knows of the machine it runs on; no locale or version facts of a phone.
class EngineDeviceFacts final : public IDeviceFacts {
 public:
  int GetVersionCode() override { return 0; }
  std::string GetCountryCode() override { return {}; }
  std::string GetDeviceId() override { return engine::SystemInfo::deviceUniqueIdentifier(); }
  std::string GetSystemLanguage() override { return {}; }
  std::string GetNetworkType() override {
    switch (engine::Application::internetReachability()) {
      case engine::NetworkReachability::ViaLocalAreaNetwork:
        return "WIFI";
      case engine::NetworkReachability::ViaCarrierDataNetwork:
        return "4G";
      case engine::NetworkReachability::NotReachable:
        break;
    }
    return "UNKNOWN";
  }
  std::string GetPhoneModel() override { return engine::SystemInfo::deviceModel(); }
  std::string GetSystemVersionName() override { return engine::SystemInfo::operatingSystem(); }
  std::string GetTimeZoneDisplay() override {
    return TimeZoneDisplay(engine::WallClock::ZoneOffsetMinutes(engine::WallClock::NowUtc()));
  }
};

std::shared_ptr<IDeviceFacts>& Installed() {
  static std::shared_ptr<IDeviceFacts> facts = std::make_shared<EngineDeviceFacts>();
  return facts;
}

}  // namespace

IDeviceFacts& DeviceFacts() { return *Installed(); }

void InstallDeviceFacts(std::shared_ptr<IDeviceFacts> facts) {
  Installed() = facts ? std::move(facts) : std::make_shared<EngineDeviceFacts>();
}

std::string TimeZoneDisplay(int offsetMinutes) {
  const int hours = offsetMinutes / 60;
  return hours < 0 ? engine::Format("GMT{0}", hours) : engine::Format("GMT+{0}", hours);
}

}  // namespace NetLayer
