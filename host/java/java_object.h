#pragma once
// The bridge as game code calls it: classes reached by fully qualified name, objects made from them,
// static and instance methods and fields read with the type the caller expects. Every call answers a
// value or an error (a missing class, method or field, a wrong result type, a Java exception, no host
// at all), never a crash:
//
//   host::jni::JavaClass build("android.os.Build");
//   engine::Result<std::string> maker = build.GetStatic<std::string>("MANUFACTURER");
//   host::jni::JavaObject activity = *host::jni::CurrentActivity();
//   engine::Result<int> sim = telephony.Call<int>("getSimState");
//
// Arguments map onto Java types by their C++ type: bool, int (int), long/long long (long), float,
// double, strings (java.lang.String), JavaObject (an object or null), LongArray (long[]).
// Null strings read as "". Calls are safe from any thread.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/result.h"
#include "host/java/instance.h"
#include "host/java/value.h"

namespace host::jni {

class JavaObject;

/// What a call answers: Status for void, Result<R> otherwise.
template <class R>
struct CallResultOf {
  using type = engine::Result<R>;
};
template <>
struct CallResultOf<void> {
  using type = engine::Status;
};
template <class R>
using CallResult = typename CallResultOf<R>::type;

inline Value ToValue(bool v) { return v; }
inline Value ToValue(int v) { return static_cast<int32_t>(v); }
inline Value ToValue(long v) { return static_cast<int64_t>(v); }
inline Value ToValue(long long v) { return static_cast<int64_t>(v); }
inline Value ToValue(float v) { return v; }
inline Value ToValue(double v) { return v; }
inline Value ToValue(const char* v) { return std::string(v); }
inline Value ToValue(std::string v) { return v; }
inline Value ToValue(std::string_view v) { return std::string(v); }
inline Value ToValue(LongArray v) { return v; }
inline Value ToValue(std::nullptr_t) { return ObjectPtr(); }
Value ToValue(const JavaObject& v);

/// Reads a call's answer as R, or explains why it is not an R. `what` names the call.
template <class R>
engine::Result<R> ValueAs(const Value& value, const std::string& what);

template <>
engine::Result<bool> ValueAs<bool>(const Value& value, const std::string& what);
template <>
engine::Result<int32_t> ValueAs<int32_t>(const Value& value, const std::string& what);
template <>
engine::Result<int64_t> ValueAs<int64_t>(const Value& value, const std::string& what);
template <>
engine::Result<float> ValueAs<float>(const Value& value, const std::string& what);
template <>
engine::Result<double> ValueAs<double>(const Value& value, const std::string& what);
template <>
engine::Result<std::string> ValueAs<std::string>(const Value& value, const std::string& what);
template <>
engine::Result<JavaObject> ValueAs<JavaObject>(const Value& value, const std::string& what);
template <>
engine::Result<LongArray> ValueAs<LongArray>(const Value& value, const std::string& what);

/// A call's answer (or its failure) as the caller asked for it; `what` names the call.
template <class R>
CallResult<R> AnswerAs(engine::Result<Value> answer, const std::string& what) {
  if (!answer) return engine::Error{answer.ErrorText()};
  if constexpr (std::is_void_v<R>) {
    return {};
  } else {
    return ValueAs<R>(*answer, what);
  }
}

/// A Java object reference; default-constructed it is null.
class JavaObject {
 public:
  JavaObject() = default;
  explicit JavaObject(ObjectPtr object) : object_(std::move(object)) {}

  /// new className(args...).
  template <class... A>
  static engine::Result<JavaObject> New(std::string_view className, A&&... args) {
    return NewWith(className, {ToValue(std::forward<A>(args))...});
  }
  static engine::Result<JavaObject> NewWith(std::string_view className, const std::vector<Value>& args);

  template <class R = void, class... A>
  CallResult<R> Call(std::string_view method, A&&... args) const {
    return AnswerAs<R>(InvokeWith(method, {ToValue(std::forward<A>(args))...}),
                       className() + "." + std::string(method));
  }
  /// A static method of the object's class, called through the object.
  template <class R = void, class... A>
  CallResult<R> CallStatic(std::string_view method, A&&... args) const {
    return AnswerAs<R>(InvokeStaticWith(method, {ToValue(std::forward<A>(args))...}),
                       className() + "." + std::string(method));
  }
  /// The instance field, read as R.
  template <class R>
  engine::Result<R> Get(std::string_view field) const;

  engine::Result<Value> InvokeWith(std::string_view method, const std::vector<Value>& args) const;
  engine::Result<Value> InvokeStaticWith(std::string_view method, const std::vector<Value>& args) const;

  bool IsNull() const { return !object_; }
  explicit operator bool() const { return !IsNull(); }
  /// "" for null.
  const std::string& className() const;
  const ObjectPtr& ptr() const { return object_; }

 private:
  ObjectPtr object_;
};

/// A class reached by name; a missing class fails every call with ClassNotFoundException.
class JavaClass {
 public:
  explicit JavaClass(std::string_view name);

  bool Ok() const { return cls_ != nullptr; }
  const std::string& ErrorText() const { return error_; }
  const std::string& name() const { return name_; }

  template <class R = void, class... A>
  CallResult<R> CallStatic(std::string_view method, A&&... args) const {
    return AnswerAs<R>(InvokeStaticWith(method, {ToValue(std::forward<A>(args))...}),
                       name_ + "." + std::string(method));
  }
  /// The static field (a constant), read as R.
  template <class R>
  engine::Result<R> GetStatic(std::string_view field) const;

  engine::Result<Value> InvokeStaticWith(std::string_view method, const std::vector<Value>& args) const;

 private:
  std::string name_;
  std::shared_ptr<const ClassDef> cls_;
  std::string error_;
};

/// The engine's player class; its static field "currentActivity" is the host activity.
inline constexpr std::string_view kPlayerClass = "com.brimful.host.EnginePlayer";
/// The host activity: the engine player's current activity.
engine::Result<JavaObject> CurrentActivity();

// ---- implementation of the templates ----

template <class R>
engine::Result<R> JavaObject::Get(std::string_view field) const {
  if (!object_) return engine::Error{"java.lang.NullPointerException: field " + std::string(field) + " of null"};
  auto value = object_->GetField(field);
  if (!value) return engine::Error{value.ErrorText()};
  return ValueAs<R>(*value, className() + "." + std::string(field));
}

template <class R>
engine::Result<R> JavaClass::GetStatic(std::string_view field) const {
  if (!cls_) return engine::Error{error_};
  auto value = cls_->GetStatic(field);
  if (!value) return engine::Error{value.ErrorText()};
  return ValueAs<R>(*value, name_ + "." + std::string(field));
}

}  // namespace host::jni
