#pragma once
// The build folder's screenshots/, where tests leave frames for review; made when missing.
#include <cstdlib>
#include <filesystem>

inline std::filesystem::path ScreenshotFolder() {
  const char* generated = std::getenv("BRIMFUL_GENERATED");
  const std::filesystem::path dir =
      (generated ? std::filesystem::path(generated).parent_path() : std::filesystem::path(".")) / "screenshots";
  std::filesystem::create_directories(dir);
  return dir;
}
