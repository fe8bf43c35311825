// The script reader of the executable's --script option: any text is a list of steps or an error
// naming the line, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/src/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  (void)brimful::ParseScript(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt");
  return 0;
}
