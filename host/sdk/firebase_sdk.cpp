/*
 * Answers dependency checks and id requests from the device profile and records analytics events
 * that pass the naming rules. CheckAndFixDependenciesAsync and Answer both hand their continuation
 * to the host's FirebaseTasks thread after the profile's delay; the two id getters differ only in
 * the text they give to Answer. LogEvent works on the caller's thread instead: it filters, writes
 * to the event log, then appends to events_, the list that mutex_ guards.
 */
#include "host/sdk/firebase_sdk.h"

#include <cctype>

#include "engine/base/log.h"
#include "host/event_log.h"
#include "host/host.h"

namespace host {
namespace {

const char kSource[] = "firebase";
constexpr size_t kLongestName = 40;
constexpr size_t kLongestText = 100;

// The cast to unsigned char matters because the character tests are undefined for negative char
// values. Reserved prefixes count only at the very start: ga_start is refused, while game_start
// passes.
bool ValidName(const std::string& name) {
  if (name.empty() || name.size() > kLongestName || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
  for (unsigned char c : name) {
    if (!std::isalnum(c) && c != '_') return false;
  }
  for (const char* reserved : {"firebase_", "google_", "ga_"}) {
    if (name.rfind(reserved, 0) == 0) return false;
  }
  return true;
}

engine::Json ParameterValue(const FirebaseParameter& p) {
  return std::visit([](const auto& v) { return engine::Json(v); }, p.value);
}

}  // namespace

FirebaseSdk::FirebaseSdk(Host& host) : host_(host) {}

bool FirebaseSdk::Available() const {
  return host_.profile().firebase.dependencies == FirebaseDependencyStatus::Available;
}

void FirebaseSdk::CheckAndFixDependenciesAsync(std::function<void(FirebaseDependencyStatus)> continuation) {
  const FirebaseProfile& f = host_.profile().firebase;
  host_.After(f.delay, HostThread::FirebaseTasks,
              [this, status = f.dependencies, continuation = std::move(continuation)] {
                host_.events().Write(kSource, "dependencies", {{"status", DependencyStatusName(status)}});
                if (continuation) continuation(status);
              });
}

FirebaseOptions FirebaseSdk::DefaultAppOptions() const {
  return {host_.profile().firebase.projectId, host_.profile().firebase.appId};
}

// Availability is read when the request is made, not when the delay ends, so the task carries a
// fixed outcome. An empty continuation is ignored.
void FirebaseSdk::Answer(std::function<void(engine::Result<std::string>)> continuation, std::string value) {
  host_.After(host_.profile().firebase.delay, HostThread::FirebaseTasks,
              [available = Available(), continuation = std::move(continuation), value = std::move(value)] {
                if (!continuation) return;
                if (available) {
                  continuation(value);
                } else {
                  continuation(engine::Error{"Firebase is not available on this device"});
                }
              });
}

void FirebaseSdk::GetInstallationTokenAsync(std::function<void(engine::Result<std::string>)> continuation) {
  Answer(std::move(continuation), "sim-installation-token-" + host_.profile().device.androidId);
}

void FirebaseSdk::GetAnalyticsInstanceIdAsync(std::function<void(engine::Result<std::string>)> continuation) {
  Answer(std::move(continuation), "sim-instance-" + host_.profile().device.androidId);
}

void FirebaseSdk::LogEvent(const std::string& name, std::vector<FirebaseParameter> parameters) {
  if (!Available()) {
    engine::Log::Warning("Firebase: not available; event " + name + " dropped");
    return;
  }
  if (!ValidName(name)) {
    engine::Log::Warning("Firebase: event name \"" + name + "\" is not allowed; event dropped");
    return;
  }
  // Bad parameters are removed one by one and the event survives, even with none left. A text of
  // 100 bytes stays and one of 101 goes; numbers have only their name checked.
  std::erase_if(parameters, [&](const FirebaseParameter& p) {
    const auto* text = std::get_if<std::string>(&p.value);
    const bool bad = !ValidName(p.name) || (text && text->size() > kLongestText);
    if (bad) engine::Log::Warning("Firebase: parameter \"" + p.name + "\" of " + name + " dropped");
    return bad;
  });
  engine::Json fields = {{"name", name}, {"parameters", engine::Json::object()}};
  for (const FirebaseParameter& p : parameters) fields["parameters"][p.name] = ParameterValue(p);
  host_.events().Write(kSource, "event", std::move(fields));
  // The move below must stay after the loop above, which still reads parameters.
  std::lock_guard lock(mutex_);
  events_.push_back({name, std::move(parameters)});
}

std::vector<FirebaseEvent> FirebaseSdk::loggedEvents() const {
  std::lock_guard lock(mutex_);
  return events_;
}

}  // namespace host
