#pragma once
// Collects the engine log's errors during a test, and keeps them off the console.
#include <string>
#include <vector>

#include "engine/base/log.h"

namespace engine::test {

class LogCapture {
 public:
  LogCapture() {
    Log::SetPrintToStderr(false);
    id_ = Log::AddHandler([this](LogLevel level, std::string_view text) {
      if (level == LogLevel::Error) errors_.emplace_back(text);
    });
  }
  ~LogCapture() {
    Log::RemoveHandler(id_);
    Log::SetPrintToStderr(true);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& Errors() const { return errors_; }

 private:
  int id_ = 0;
  std::vector<std::string> errors_;
};

}  // namespace engine::test
