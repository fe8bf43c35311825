#pragma once
// The arguments of a call, as a method or proxy handler reads them. Methods get arguments already
// checked against their signature; a read of the wrong type or past the end answers the type's zero
// (false, 0, "", null) rather than failing, since proxy calls come unchecked.
#include <cstdint>
#include <string>
#include <vector>

#include "host/java/value.h"

namespace host::jni {

class Args {
 public:
  explicit Args(const std::vector<Value>& values) : values_(values) {}

  size_t size() const { return values_.size(); }
  bool Bool(size_t i) const { return Read<bool>(i); }
  int32_t Int(size_t i) const { return Read<int32_t>(i); }
  int64_t Long(size_t i) const { return Read<int64_t>(i); }
  float Float(size_t i) const { return Read<float>(i); }
  double Double(size_t i) const { return Read<double>(i); }
  /// A string parameter: the text, "" for null, the text of a java.lang.String object.
  std::string String(size_t i) const;
  /// True for a null string or object.
  bool IsNull(size_t i) const;
  ObjectPtr Object(size_t i) const;
  LongArray Longs(size_t i) const { return Read<LongArray>(i); }

 private:
  template <class T>
  T Read(size_t i) const {
    if (i >= values_.size()) return T{};
    const T* value = std::get_if<T>(&values_[i]);
    return value ? *value : T{};
  }

  const std::vector<Value>& values_;
};

}  // namespace host::jni
