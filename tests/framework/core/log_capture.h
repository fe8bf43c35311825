#pragma once
// Collects the engine's log lines for the lifetime of a test, and keeps them off standard error.
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/log.h"

namespace framework_testing {

class LogCapture {
 public:
  LogCapture() {
    engine::Log::SetEnabled(true);
    engine::Log::SetPrintToStderr(false);
    id_ = engine::Log::AddHandler([this](engine::LogLevel level, std::string_view text) {
      (level == engine::LogLevel::Error ? errors : others).emplace_back(text);
    });
  }
  ~LogCapture() {
    engine::Log::RemoveHandler(id_);
    engine::Log::SetPrintToStderr(true);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  /// Whether some error line contains the text.
  bool HasError(std::string_view text) const {
    for (const std::string& line : errors) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  std::vector<std::string> errors;
  std::vector<std::string> others;

 private:
  int id_ = 0;
};

}  // namespace framework_testing
