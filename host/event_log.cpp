/*
 * Builds each event as a JSON object, then under one mutex appends it to the file, if that is
 * open, and to a list in memory. Lines() copies that list, so it answers for this run even when
 * the file could not be opened.
 */
#include "host/event_log.h"

#include <chrono>
#include <ctime>

#include "engine/base/log.h"

namespace host {
namespace {

// UTC wall-clock time with milliseconds, ISO 8601.
std::string Timestamp() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // The remainder keeps only the part below a second: 1700000000007 ms gives 7, printed as
  // ".007Z".
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  char full[48];
  std::snprintf(full, sizeof full, "%s.%03dZ", text, static_cast<int>(millis));
  return full;
}

}  // namespace

EventLog::EventLog(const std::string& folder) {
  if (folder.empty()) return;
  path_ = folder + "/" + kFileName;
  file_.open(path_, std::ios::app);
  if (!file_) engine::Log::Warning("host: cannot open the event log " + path_ + "; events stay in memory");
}

void EventLog::Write(const std::string& source, const std::string& event, engine::Json fields) {
  engine::Json line = {{"time", Timestamp()}, {"source", source}, {"event", event}};
  if (fields.is_object()) {
    // Fields are merged after the three fixed keys, so a field named "time" replaces the
    // timestamp.
    for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = std::move(it.value());
  }
  std::lock_guard lock(mutex_);
  if (file_) {
    // The replace handler substitutes invalid UTF-8; the default one would throw.
    file_ << line.dump(-1, ' ', false, engine::Json::error_handler_t::replace) << '\n';
    file_.flush();
  }
  lines_.push_back(std::move(line));
}

std::vector<engine::Json> EventLog::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

}  // namespace host
