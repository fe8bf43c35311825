#pragma once
// SplitMix64: a fixed, portable pseudo-random sequence, so generated content is the same on every
// machine and standard library (the standard distributions are not).
#include <cstddef>
#include <cstdint>

namespace tools {

class Sequence {
 public:
  explicit Sequence(uint64_t seed) : state_(seed) {}

  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  /// In [0, n); n must be positive.
  size_t Below(size_t n) { return static_cast<size_t>(Next() % n); }
  /// In [0, 1).
  double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
  /// In [-1, 1).
  double Signed() { return 2.0 * Unit() - 1.0; }

 private:
  uint64_t state_;
};

}  // namespace tools
