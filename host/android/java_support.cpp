/*
 * Gives the simulated classes their access to the running host and runtime, and carries calls from
 * the host back into Java objects. New finds a class by name, and NewList and NewString build on
 * it by filling in the object's state. CallListener is the way back, and RunRunnable goes through
 * it.
 */
#include "host/android/java_support.h"

#include "engine/base/log.h"
#include "host/host.h"
#include "host/java/java_runtime.h"

namespace host::android {

engine::Result<Host*> RunningHost() {
  Host* host = Host::Current();
  if (!host) return jni::NoRuntime();
  return host;
}

engine::Result<jni::ObjectPtr> New(std::string_view className) {
  jni::Runtime* runtime = jni::Runtime::Current();
  if (!runtime) return jni::NoRuntime();
  auto cls = runtime->Find(className);
  if (!cls) return engine::Error{cls.ErrorText()};
  return jni::NewInstance(*cls);
}

engine::Result<jni::ObjectPtr> NewList(std::vector<jni::Value> items) {
  auto list = New("java.util.ArrayList");
  // The stored type must be exactly the one the ArrayList methods ask State for, so a change here
  // needs the same change there.
  if (list) (*list)->state() = std::move(items);
  return list;
}

engine::Result<jni::ObjectPtr> NewString(std::string text) {
  auto string = New("java.lang.String");
  if (string) (*string)->state() = std::move(text);
  return string;
}

void CallListener(const jni::ObjectPtr& listener, std::string_view method, std::vector<jni::Value> args) {
  if (!listener) {
    engine::Log::Error("host: java.lang.NullPointerException: " + std::string(method) + " on a null listener");
    return;
  }
  // The listener's return value is dropped.
  auto answer = listener->Invoke(method, args);
  if (!answer) engine::Log::Error("host: " + answer.ErrorText());
}

void RunRunnable(const jni::ObjectPtr& runnable) { CallListener(runnable, "run"); }

engine::Error Exception(std::string_view javaClass, std::string_view message) {
  // The Java class comes first, as in "java.lang.NullPointerException: listener is null".
  return engine::Error{std::string(javaClass) + ": " + std::string(message)};
}

}  // namespace host::android
