/*
 * Starts Firebase and sends its events through the current host, which is looked up again for each
 * use because there may be none. Start-up is a chain: the dependency check has to answer Available
 * before the options are read, the two ids requested and the test event sent. Failures end in the
 * log and reach no caller.
 */
#include "game/flow/firebase_proxy.h"

#include "engine/base/format.h"
#include "engine/base/log.h"
#include "host/device/device_profile.h"
#include "host/host.h"
#include "host/sdk/firebase_sdk.h"

namespace {

host::FirebaseSdk* Firebase() {
  host::Host* device = host::Host::Current();
  return device ? &device->firebase() : nullptr;
}

void LogAnswer(const char* what, const engine::Result<std::string>& answer) {
  if (answer) {
    engine::Log::Info(std::string("Firebase ") + what + ": " + *answer);
  } else {
    engine::Log::Warning(std::string("Firebase ") + what + " failed: " + answer.ErrorText());
  }
}

}  // namespace

void FirebaseProxy::InitFirebaseApp() {
  host::FirebaseSdk* firebase = Firebase();
  if (!firebase) {
    engine::Log::Warning("Firebase: no host to start on");
    return;
  }
  firebase->CheckAndFixDependenciesAsync([](host::FirebaseDependencyStatus status) {
    // This runs later, when the host seen above may be gone, so it is fetched and tested afresh
    // instead of captured.
    host::FirebaseSdk* sdk = Firebase();
    if (!sdk) return;
    if (status != host::FirebaseDependencyStatus::Available) {
      engine::Log::Error(engine::Format("Could not resolve all Firebase dependencies: {0}", host::DependencyStatusName(status)));
      return;
    }
    host::FirebaseOptions options = sdk->DefaultAppOptions();
    engine::Log::Info("Firebase app " + options.projectId + " / " + options.appId);
    // The two requests are independent: each logs its own answer, and the test event waits for
    // neither.
    sdk->GetInstallationTokenAsync([](engine::Result<std::string> token) { LogAnswer("installation token", token); });
    sdk->GetAnalyticsInstanceIdAsync([](engine::Result<std::string> id) { LogAnswer("analytics instance id", id); });
    sdk->LogEvent("test_logEvent");
  });
}

void FirebaseProxy::LogEvent(const std::string& name) { LogEvent(name, {}); }

void FirebaseProxy::LogEvent(const std::string& name, const Parameters& parameters) {
  engine::Log::Info("FirebaseProxy LogEvent " + name);
  host::FirebaseSdk* firebase = Firebase();
  // The log line above is written even without a host; only the event itself is dropped.
  if (!firebase) return;
  std::vector<host::FirebaseParameter> values;
  for (const auto& [key, value] : parameters) values.push_back({key, value});
  firebase->LogEvent(name, std::move(values));
}
