#include "engine/base/random.h"

#include <utility>

namespace engine {

float Random::Value() {
  // 2^24 + 1 equally likely steps so both 0 and 1 can come out, at float precision.
  constexpr uint32_t kSteps = 1u << 24;
  std::uniform_int_distribution<uint32_t> steps(0, kSteps);
  return static_cast<float>(steps(generator_)) / static_cast<float>(kSteps);
}

float Random::Range(float min, float max) {
  if (min > max) std::swap(min, max);
  return min + (max - min) * Value();
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  std::uniform_int_distribution<int> dist(min, max - 1);
  return dist(generator_);
}

Random& Random::Shared() {
  static Random shared;
  return shared;
}

}  // namespace engine
