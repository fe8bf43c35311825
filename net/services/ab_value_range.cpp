#include "net/services/ab_value_range.h"

#include <set>
#include <string>

#include "engine/base/log.h"

namespace NetLayer {

int ValueInRange(int value, int low, int high, int fallback, std::string_view member) {
  if (value >= low && value <= high) return value;
  // Every read of the same answer meets the same value; once a run says enough.
  static std::set<std::string, std::less<>> warned;
  if (warned.emplace(member).second) {
    engine::Log::Warning("A/B value " + std::string(member) + " = " + std::to_string(value) + " is outside " +
                         std::to_string(low) + ".." + std::to_string(high) + "; " + std::to_string(fallback) +
                         " is used instead");
  }
  return fallback;
}

}  // namespace NetLayer
