#pragma once
// A file of the repository, found through the build (BRIMFUL_SOURCE_DIR) so a test program runs the
// same from any working folder.
#include <string>
#include <string_view>

inline std::string SourcePath(std::string_view relative) {
  return std::string(BRIMFUL_SOURCE_DIR) + "/" + std::string(relative);
}
