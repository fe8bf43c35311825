#pragma once
// What the simulated SDKs were told and what they answered (analytics events, advert revenue,
// purchases, ...), appended as one JSON object per line to host-events.jsonl in the data folder, so
// a person can read what the game sent. Safe from any thread; each line is flushed as it is written.
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/json.h"

namespace host {

class EventLog {
 public:
  /// Opens (appending) the log in `folder`; without a folder, or when it cannot be opened, lines are
  /// only kept in memory.
  explicit EventLog(const std::string& folder);

  /// Appends {"time": ..., "source": source, "event": event, ...fields}.
  void Write(const std::string& source, const std::string& event, engine::Json fields = engine::Json::object());
  /// Every line written in this run, oldest first.
  std::vector<engine::Json> Lines() const;
  const std::string& path() const { return path_; }

  static constexpr const char* kFileName = "host-events.jsonl";

 private:
  mutable std::mutex mutex_;
  std::string path_;
  std::ofstream file_;
  std::vector<engine::Json> lines_;
};

}  // namespace host
