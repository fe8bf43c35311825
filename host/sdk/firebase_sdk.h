#pragma once
// Firebase as the simulated phone offers it: the dependency check, the default app's options, the
// installation token and the analytics instance id, whose continuations run on a task thread as
// Firebase's tasks do, and analytics events with parameters, which may be logged from any thread.
// Events with names Firebase refuses (not 1 to 40 letters, digits and underscores starting with a
// letter, or a reserved prefix) are dropped with a log line, as are such parameters; so is every
// event while the dependencies are not available.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/result.h"
#include "host/device/device_profile.h"

namespace host {

class Host;

/// The default app's options.
struct FirebaseOptions {
  std::string projectId;
  std::string appId;
};

struct FirebaseParameter {
  std::string name;
  std::variant<std::string, int64_t, double> value;
};

struct FirebaseEvent {
  std::string name;
  std::vector<FirebaseParameter> parameters;
};

class FirebaseSdk {
 public:
  explicit FirebaseSdk(Host& host);

  /// The continuation gets the status on a task thread, after the profile's delay.
  void CheckAndFixDependenciesAsync(std::function<void(FirebaseDependencyStatus)> continuation);
  FirebaseOptions DefaultAppOptions() const;
  /// Continuations on a task thread; they fail while the dependencies are not available.
  void GetInstallationTokenAsync(std::function<void(engine::Result<std::string>)> continuation);
  void GetAnalyticsInstanceIdAsync(std::function<void(engine::Result<std::string>)> continuation);
  void LogEvent(const std::string& name, std::vector<FirebaseParameter> parameters = {});

  /// Events Firebase accepted, oldest first.
  std::vector<FirebaseEvent> loggedEvents() const;

 private:
  void Answer(std::function<void(engine::Result<std::string>)> continuation, std::string value);
  bool Available() const;

  Host& host_;
  mutable std::mutex mutex_;
  std::vector<FirebaseEvent> events_;
};

}  // namespace host
