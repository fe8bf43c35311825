#pragma once
// Seedable random source with the ranges game code expects of a mobile engine.
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(uint32_t seed = 5489u) : generator_(seed) {}

  void InitState(uint32_t seed) { generator_.seed(seed); }
  /// Uniform in [min, max], both ends included; min > max is swapped.
  float Range(float min, float max);
  /// Uniform in [min, max); answers min when the range is empty.
  int Range(int min, int max);
  /// Uniform in [0, 1], both ends included.
  float Value();

  /// The process-wide source the game seeds at start-up.
  static Random& Shared();

 private:
  std::mt19937 generator_;
};

}  // namespace engine
