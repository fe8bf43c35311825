// The simulated phone's profile, as a user would hand it over with --device.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/device/device_profile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)host::ParseDeviceProfile(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
  return 0;
}
