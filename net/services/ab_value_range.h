#pragma once
// A/B and advert-configuration answers come from outside: a number outside the range its use can
// mean (a negative interval, a negative level) is replaced by the value's built-in default.
#include <string_view>

namespace NetLayer {

/// `value` when it lies in [low, high]; else `fallback`, with one warning per member and run.
int ValueInRange(int value, int low, int high, int fallback, std::string_view member);

}  // namespace NetLayer
