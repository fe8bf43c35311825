#pragma once
// Values that cross the simulated Java bridge: Java's primitives, strings, object references (null
// included) and long arrays. A method returning nothing answers Void.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace host::jni {

class Instance;
using ObjectPtr = std::shared_ptr<Instance>;
using LongArray = std::vector<int64_t>;

/// Nothing: the answer of a void method.
struct Void {
  bool operator==(const Void&) const = default;
};

using Value = std::variant<Void, bool, int32_t, int64_t, float, double, std::string, ObjectPtr, LongArray>;

/// Java types as method signatures name them. Object parameters may also name a class they require.
enum class Type { Void, Bool, Int, Long, Float, Double, String, Object, LongArray };

/// "int", "java.lang.String", "long[]", ...
const char* TypeName(Type type);
/// The Java type a value carries; null references count as Object.
Type TypeOf(const Value& value);

}  // namespace host::jni
