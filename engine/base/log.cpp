/*
 * Passes each message to the registered handlers in the order they were added, and can also print
 * it to standard error, as long as logging is enabled. The state is one process-wide object: its
 * mutex guards the handler list and the id counter, while the two switches are atomics read
 * without the lock.
 */
#include "engine/base/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<std::pair<int, Log::Handler>> handlers;
  int nextId = 1;
  std::atomic<bool> enabled{true};
  std::atomic<bool> printToStderr{true};
};

// Built on first use, so code that logs during static initialization finds it ready.
LogState& State() {
  static LogState state;
  return state;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  LogState& state = State();
  if (!state.enabled) return;
  if (state.printToStderr) {
    // A string_view need not end in a zero byte, so the length is passed along.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
  }
  std::vector<Handler> handlers;
  {
    std::lock_guard lock(state.mutex);
    for (auto& entry : state.handlers) handlers.push_back(entry.second);
  }
  // Called outside the lock so a handler may log or remove itself.
  for (auto& handler : handlers) handler(level, message);
}

void Log::SetEnabled(bool enabled) { State().enabled = enabled; }
bool Log::Enabled() { return State().enabled; }
void Log::SetPrintToStderr(bool print) { State().printToStderr = print; }

int Log::AddHandler(Handler handler) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  int id = state.nextId++;
  state.handlers.emplace_back(id, std::move(handler));
  return id;
}

void Log::RemoveHandler(int id) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  // An id that matches no entry removes nothing.
  std::erase_if(state.handlers, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine
