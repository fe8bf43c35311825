/*
 * Connects typed C++ calls to the untyped Java runtime. Classes are looked up in the current
 * Runtime, calls go on to ClassDef or Instance, and the ValueAs specialisations turn the resulting
 * Value into the type the caller asked for. Failures along the way travel back as errors: no
 * runtime, an unknown class, a null reference or an answer of another type.
 */
#include "host/java/java_object.h"

#include "host/java/java_runtime.h"

namespace host::jni {
namespace {

// Worded as a missing method because a JNI lookup includes the return type. Reading an int answer
// of a.B.f as bool gives "a.B.f gives int, not boolean".
engine::Error WrongType(const Value& value, const std::string& what, const char* wanted) {
  return engine::Error{"java.lang.NoSuchMethodError: " + what + " gives " + TypeName(TypeOf(value)) + ", not " +
                       wanted};
}

template <class T>
engine::Result<T> Exactly(const Value& value, const std::string& what, const char* wanted) {
  // No conversion is tried, so an int answer read as int64_t is an error.
  if (const T* v = std::get_if<T>(&value)) return *v;
  return WrongType(value, what, wanted);
}

}  // namespace

Value ToValue(const JavaObject& v) { return v.ptr(); }

template <>
engine::Result<bool> ValueAs<bool>(const Value& value, const std::string& what) {
  return Exactly<bool>(value, what, "boolean");
}
template <>
engine::Result<int32_t> ValueAs<int32_t>(const Value& value, const std::string& what) {
  return Exactly<int32_t>(value, what, "int");
}
template <>
engine::Result<int64_t> ValueAs<int64_t>(const Value& value, const std::string& what) {
  return Exactly<int64_t>(value, what, "long");
}
template <>
engine::Result<float> ValueAs<float>(const Value& value, const std::string& what) {
  return Exactly<float>(value, what, "float");
}
template <>
engine::Result<double> ValueAs<double>(const Value& value, const std::string& what) {
  return Exactly<double>(value, what, "double");
}
template <>
engine::Result<LongArray> ValueAs<LongArray>(const Value& value, const std::string& what) {
  return Exactly<LongArray>(value, what, "long[]");
}

template <>
engine::Result<std::string> ValueAs<std::string>(const Value& value, const std::string& what) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  // A null string, or a string object.
  if (const auto* object = std::get_if<ObjectPtr>(&value)) {
    if (!*object) return std::string();
    // Both tests are needed: an object of another class may also keep a std::string as its state,
    // and that does not make it a Java string.
    if (const auto* text = (*object)->State<std::string>(); text && (*object)->className() == "java.lang.String") {
      return *text;
    }
  }
  return WrongType(value, what, "java.lang.String");
}

template <>
engine::Result<JavaObject> ValueAs<JavaObject>(const Value& value, const std::string& what) {
  // A null reference is a valid answer and becomes a null JavaObject; a plain string value is
  // refused.
  if (const auto* object = std::get_if<ObjectPtr>(&value)) return JavaObject(*object);
  return WrongType(value, what, "an object");
}

engine::Result<JavaObject> JavaObject::NewWith(std::string_view className, const std::vector<Value>& args) {
  Runtime* runtime = Runtime::Current();
  if (!runtime) return NoRuntime();
  auto cls = runtime->Find(className);
  if (!cls) return engine::Error{cls.ErrorText()};
  auto made = (*cls)->Construct(args);
  if (!made) return engine::Error{made.ErrorText()};
  return JavaObject(std::move(*made));
}

engine::Result<Value> JavaObject::InvokeWith(std::string_view method, const std::vector<Value>& args) const {
  if (!object_) {
    return engine::Error{"java.lang.NullPointerException: " + ClassDef::Describe("null", method, args)};
  }
  return object_->Invoke(method, args);
}

engine::Result<Value> JavaObject::InvokeStaticWith(std::string_view method, const std::vector<Value>& args) const {
  if (!object_) {
    return engine::Error{"java.lang.NullPointerException: " + ClassDef::Describe("null", method, args)};
  }
  // Resolved on the object's actual class, without a search of its supertypes.
  return object_->cls().CallStatic(method, args);
}

const std::string& JavaObject::className() const {
  // Static because the method returns a reference, which must stay valid after the call.
  static const std::string kNull;
  return object_ ? object_->className() : kNull;
}

// The lookup happens once, here. Its failure is kept in error_ and answered by later calls, so an
// object made before a runtime is current keeps failing after one starts.
JavaClass::JavaClass(std::string_view name) : name_(name) {
  Runtime* runtime = Runtime::Current();
  if (!runtime) {
    error_ = NoRuntime().message;
    return;
  }
  auto cls = runtime->Find(name);
  if (cls) {
    cls_ = std::move(*cls);
  } else {
    error_ = cls.ErrorText();
  }
}

engine::Result<Value> JavaClass::InvokeStaticWith(std::string_view method, const std::vector<Value>& args) const {
  if (!cls_) return engine::Error{error_};
  return cls_->CallStatic(method, args);
}

engine::Result<JavaObject> CurrentActivity() {
  // Looks the class up anew on each call, so the activity comes from whichever runtime is current
  // at that moment.
  return JavaClass(kPlayerClass).GetStatic<JavaObject>("currentActivity");
}

}  // namespace host::jni
