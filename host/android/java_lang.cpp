/*
 * Defines the few java.lang and java.util types that the other classes exchange, backed by C++
 * values kept in each object's state. A String holds a std::string and an ArrayList holds a vector
 * of Value. NewString and NewList put that state in place, and the methods here dereference it
 * without a check, so such objects must be made through those helpers.
 */
#include "host/android/android_classes.h"
#include "host/android/java_support.h"
#include "host/java/args.h"
#include "host/java/java_runtime.h"

namespace host::android {

void RegisterJavaLang(jni::Runtime& runtime) {
  runtime.DefineInterface("java.lang.Runnable");
  runtime.DefineInterface("java.lang.CharSequence");
  runtime.DefineInterface("java.util.List");

  auto string = runtime.Define("java.lang.String", {"java.lang.CharSequence"});
  // Going through NewString gives the object the text state that toString and length read.
  string->Ctor({Type::String}, [](const Args& a) { return NewString(a.String(0)); });
  string->Method("toString", {}, [](Instance& self, const Args&) -> engine::Result<Value> {
    return Value(*self.State<std::string>());
  });
  string->Method("length", {}, [](Instance& self, const Args&) -> engine::Result<Value> {
    return Value(static_cast<int32_t>(self.State<std::string>()->size()));
  });

  auto list = runtime.Define("java.util.ArrayList", {"java.util.List"});
  list->Method("size", {}, [](Instance& self, const Args&) -> engine::Result<Value> {
    return Value(static_cast<int32_t>(self.State<std::vector<Value>>()->size()));
  });
  list->Method("isEmpty", {}, [](Instance& self, const Args&) -> engine::Result<Value> {
    return Value(self.State<std::vector<Value>>()->empty());
  });
  list->Method("get", {Type::Int}, [](Instance& self, const Args& a) -> engine::Result<Value> {
    const auto& items = *self.State<std::vector<Value>>();
    const int index = a.Int(0);
    // Valid indexes run from 0 to size - 1. With three items, index 3 throws "Index 3 out of
    // bounds for length 3", and -1 is refused before the cast to an unsigned type.
    if (index < 0 || static_cast<size_t>(index) >= items.size()) {
      return Exception("java.lang.IndexOutOfBoundsException",
                       "Index " + std::to_string(index) + " out of bounds for length " + std::to_string(items.size()));
    }
    return items[static_cast<size_t>(index)];
  });
}

}  // namespace host::android
