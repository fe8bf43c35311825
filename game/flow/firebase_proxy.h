#pragma once
// The Firebase start-up wrapper: the dependency check, then the default app's options, the
// installation token and the analytics instance id (all only logged) and a test event. Firebase's
// continuations run on its task threads; they only log and send the event.
#include <string>
#include <utility>
#include <vector>

class FirebaseProxy {
 public:
  using Parameters = std::vector<std::pair<std::string, std::string>>;

  /// Runs the start-up chain; without a host it logs and does nothing.
  static void InitFirebaseApp();
  /// A Firebase analytics event, and a log line.
  static void LogEvent(const std::string& name);
  static void LogEvent(const std::string& name, const Parameters& parameters);
};
