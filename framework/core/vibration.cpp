/*
 * Sends vibration requests to a Java object over JNI. The public methods hand a Java method name
 * and its arguments to CallVibrator, which gets the object from Vibrator and makes the call. A
 * failure at either step ends as one log line, so callers are not told of it.
 */
#include "framework/core/vibration.h"

#include <string>
#include <string_view>

#include "engine/base/log.h"
#include "framework/core/kiln2_platform.h"
#include "host/java/java_object.h"

namespace {

using host::jni::JavaObject;

engine::Result<JavaObject> Vibrator() {
  static JavaObject vibrator;
  if (vibrator) return vibrator;
  JavaObject activity = Kiln2Platform::KilnActivity();
  if (!activity) return engine::Error{"no host activity"};
  engine::Result<JavaObject> service = activity.Call<JavaObject>("getSystemService", "vibrator");
  if (!service) return service;
  // The Java call can succeed and still return null, so this is checked before the object is
  // stored; an error return leaves the static empty.
  if (service->IsNull()) return engine::Error{"the host has no vibrator service"};
  vibrator = *service;
  return vibrator;
}

template <class... A>
void CallVibrator(std::string_view method, A&&... args) {
  engine::Result<JavaObject> vibrator = Vibrator();
  engine::Status called = vibrator ? vibrator->Call(method, std::forward<A>(args)...)
                                   : engine::Status(engine::Error{vibrator.ErrorText()});
  if (!called) engine::Log::Error("Vibration: " + std::string(method) + " failed: " + called.ErrorText());
}

}  // namespace

void Vibration::Vibrate(std::int64_t milliseconds) { CallVibrator("vibrate", milliseconds); }

void Vibration::Vibrate(const std::vector<std::int64_t>& pattern, int repeat) {
  CallVibrator("vibrate", host::jni::LongArray(pattern), repeat);
}

void Vibration::Cancel() { CallVibrator("cancel"); }
