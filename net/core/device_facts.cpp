/*
 * Forwards each fact to the platform bridge, except the package name, which comes from the
 * engine's application identifier. The class holds no state and caches nothing, so every call asks
 * its source again and the calls may come in any order. A record built later can therefore carry a
 * different network type or language than an earlier one.
 */
#include "net/core/device_facts.h"

#include "engine/core/application.h"
#include "framework/core/kiln2_platform.h"

namespace NetLayer {

int PlatformDeviceFacts::GetVersionCode() { return Kiln2Platform::GetVersionCode(); }
std::string PlatformDeviceFacts::GetCountryCode() { return Kiln2Platform::GetCountryCode(); }
std::string PlatformDeviceFacts::GetDeviceId() { return Kiln2Platform::GetDeviceId(); }
std::string PlatformDeviceFacts::GetSystemLanguage() { return Kiln2Platform::GetSystemLanguage(); }
std::string PlatformDeviceFacts::GetNetworkType() { return Kiln2Platform::GetNetworkType(); }
std::string PlatformDeviceFacts::GetPhoneModel() { return Kiln2Platform::GetPhoneModel(); }
std::string PlatformDeviceFacts::GetSystemVersionName() { return Kiln2Platform::GetSystemVersionName(); }
std::string PlatformDeviceFacts::GetTimeZoneDisplay() { return Kiln2Platform::GetTimeZoneDisplay(); }
std::string PlatformDeviceFacts::GetSimCountryIso() { return Kiln2Platform::GetSimCountryIso(); }
std::string PlatformDeviceFacts::GetPackageName() { return engine::Application::identifier(); }
std::string PlatformDeviceFacts::GetOperatingSystem() { return Kiln2Platform::GetOperatingSystem(); }

}  // namespace NetLayer
