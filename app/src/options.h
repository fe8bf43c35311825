#pragma once
// The command line of the brimful executable.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/base/result.h"

namespace brimful {

/// The command line as parsed.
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
  /// Runs after every frame, once its writes are committed; for programs that drive the app in
  /// their own process (tests). Not an option of the command line.
  std::function<void()> afterEachFrame;
};

/// Parses argv; a bad argument is an error naming it.
engine::Result<AppOptions> ParseOptions(const std::vector<std::string>& args);

/// One option of the command line and what it does, in one line.
struct OptionHelp {
  const char* names;
  const char* meaning;
};
/// Every option, in the order --help lists them; the README's options table says the same.
std::span<const OptionHelp> OptionHelpRows();
/// The usage line and one line for each option.
const char* UsageText();

}  // namespace brimful
