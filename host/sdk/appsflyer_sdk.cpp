/*
 * Records the settings and events given to the SDK and plays back the attribution answer from the
 * host's profile. InitSDK with a non-empty key must come before StartSDK, which sends at most one
 * answer, as a message to the listener object named at that time. Events are accepted before the
 * start as well and marked accordingly. A mutex guards the settings and the event list, and the
 * event log is written after its release.
 */
#include "host/sdk/appsflyer_sdk.h"
#include "engine/base/json.h"

#include "engine/base/log.h"
#include "host/event_log.h"
#include "host/host.h"
#include "host/java/message_target.h"

namespace host {
namespace {
const char kSource[] = "appsflyer";
}

AppsFlyerSdk::AppsFlyerSdk(Host& host) : host_(host) {}

void AppsFlyerSdk::SetIsDebug(bool debug) {
  std::lock_guard lock(mutex_);
  debug_ = debug;
}

// The second argument is ignored. Calling this after a successful StartSDK changes the stored key
// but not the receiver of the pending answer, whose name was already copied.
void AppsFlyerSdk::InitSDK(std::string devKey, std::string, std::string listenerObject) {
  std::lock_guard lock(mutex_);
  devKey_ = std::move(devKey);
  listenerObject_ = std::move(listenerObject);
  initialized_ = true;
}

void AppsFlyerSdk::StartSDK() {
  std::string listener;
  {
    std::lock_guard lock(mutex_);
    if (started_) return;
    // A refused start leaves started_ false, so StartSDK can be called again once InitSDK has
    // supplied a key.
    if (!initialized_ || devKey_.empty()) {
      engine::Log::Error("AppsFlyer: start without InitSDK and a dev key; no conversion data will come");
      return;
    }
    started_ = true;
    listener = listenerObject_;
  }
  host_.events().Write(kSource, "start");
  const AttributionProfile& a = host_.profile().attribution;
  // The SDK counts as started even though no answer will follow.
  if (a.answer == AttributionAnswer::None) return;
  const bool success = a.answer == AttributionAnswer::Conversion;
  const std::string method = success ? "onConversionDataSuccess" : "onConversionDataFail";
  const std::string text = success ? ConversionDataText() : a.error;
  // The method and text are fixed now and captured by value, so later profile changes do not alter
  // the answer.
  host_.After(a.delay, HostThread::Main, [this, listener, method, text] {
    host_.events().Write(kSource, method, {{"data", text}});
    jni::SendMessage(listener, method, text);
  });
}

std::string AppsFlyerSdk::ConversionDataText() const {
  const AttributionProfile& a = host_.profile().attribution;
  engine::Json data = {{"af_status", a.organic ? "Organic" : "Non-organic"}, {"is_first_launch", true}};
  // Empty values are left out instead of being sent as empty strings: a non-organic profile with
  // media source "x" and no campaign gives af_status, is_first_launch and media_source only.
  if (!a.mediaSource.empty()) data["media_source"] = a.mediaSource;
  if (!a.campaign.empty()) data["campaign"] = a.campaign;
  // Copied last so that profile fields win over the defaults above; a field is_first_launch set to
  // false replaces the true.
  for (auto it = a.fields.begin(); it != a.fields.end(); ++it) data[it.key()] = it.value();
  return data.dump();
}

void AppsFlyerSdk::SendEvent(const std::string& name, AppsFlyerEventValues values) {
  engine::Json fields = {{"name", name}, {"values", engine::Json::object()}};
  // The values must be copied into the log fields before the move into events_ below empties them.
  for (const auto& [key, value] : values) fields["values"][key] = value;
  bool started = false;
  {
    std::lock_guard lock(mutex_);
    started = started_;
    // The flag is read and stored under the same lock, so the recorded event and the logged line
    // agree on whether the SDK had started.
    events_.push_back({name, std::move(values), started});
  }
  fields["started"] = started;
  host_.events().Write(kSource, "event", std::move(fields));
}

std::string AppsFlyerSdk::GetAppsFlyerId() const { return host_.profile().attribution.appsFlyerId; }

engine::Result<engine::Json> AppsFlyerSdk::CallbackStringToDictionary(const std::string& json) {
  engine::Result<engine::Json> parsed = engine::ParseJson(json);
  // Valid JSON that is not an object, such as "[1]", is refused as well. Ok() is tested first
  // because the parsed value exists only on success.
  if (!parsed.Ok() || !parsed->is_object()) return engine::Error{"AppsFlyer: not a JSON object: " + json};
  return parsed;
}

bool AppsFlyerSdk::debug() const {
  std::lock_guard lock(mutex_);
  return debug_;
}

bool AppsFlyerSdk::started() const {
  std::lock_guard lock(mutex_);
  return started_;
}

std::string AppsFlyerSdk::devKey() const {
  std::lock_guard lock(mutex_);
  return devKey_;
}

std::vector<AppsFlyerEvent> AppsFlyerSdk::sentEvents() const {
  std::lock_guard lock(mutex_);
  return events_;
}

}  // namespace host
