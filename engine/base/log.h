#pragma once
// The engine's log: one switch for all output and handlers that see every message that passes it.
#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Handler = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }
  static void Write(LogLevel level, std::string_view message);

  /// Off means nothing is printed and no handler is called.
  static void SetEnabled(bool enabled);
  static bool Enabled();
  /// Printing to standard error; tests turn it off and keep their handlers.
  static void SetPrintToStderr(bool print);

  /// Returns an id for RemoveHandler.
  static int AddHandler(Handler handler);
  static void RemoveHandler(int id);
};

}  // namespace engine
