#pragma once
// The command line of the brimful executable.
#include <optional>
#include <string>
#include <vector>

#include "engine/base/result.h"

namespace brimful {

struct AppOptions {
  bool headless = false;
  std::optional<int> frames;
  std::optional<double> seconds;
  std::string scene = "Launch";
  std::string scriptFile;
  std::string screenshotFile;
  std::string dataDir;
  std::string deviceFile;
  int width = 540;
  int height = 960;
  bool help = false;
};

/// Parses argv; a bad argument is an error naming it.
engine::Result<AppOptions> ParseOptions(const std::vector<std::string>& args);
const char* UsageText();

}  // namespace brimful
