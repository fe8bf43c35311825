/*
 * Computes each ease directly from its formula, without state. The power eases share three
 * helpers: the out form is the in form turned around, and the in-out form joins a half-size copy
 * of each at the middle.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kBack = 1.70158f;         // overshoot of the back eases (about 10%)
constexpr float kBackInOut = kBack * 1.525f;

float Power(float t, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}

// Runs the in curve backwards from the end: for t = 0.5 and n = 2 it gives 1 - 0.25 = 0.75, where
// the in curve gives 0.25.
float OutPower(float t, int n) { return 1 - Power(1 - t, n); }
// For n = 2, t = 0.25 gives 0.5 * 0.5 / 2 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
float InOutPower(float t, int n) {
  return t < 0.5f ? Power(2 * t, n) / 2 : 1 - Power(2 - 2 * t, n) / 2;
}

}  // namespace

float ApplyEase(Ease ease, float t) {
  constexpr float pi = std::numbers::pi_v<float>;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return Power(t, 2);
    case Ease::OutQuad: return OutPower(t, 2);
    case Ease::InOutQuad: return InOutPower(t, 2);
    case Ease::InCubic: return Power(t, 3);
    case Ease::OutCubic: return OutPower(t, 3);
    case Ease::InOutCubic: return InOutPower(t, 3);
    case Ease::InQuart: return Power(t, 4);
    case Ease::OutQuart: return OutPower(t, 4);
    case Ease::InOutQuart: return InOutPower(t, 4);
    // Dips below 0 before rising: t = 0.5 gives about -0.088. Code that takes the result must bear
    // values outside [0, 1].
    case Ease::InBack: return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack: {
      const float u = t - 1;
      return 1 + u * u * ((kBack + 1) * u + kBack);
    }
    case Ease::InOutBack: {
      if (t < 0.5f) {
        const float u = 2 * t;
        return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
      }
      // Here `u` runs from -1 to 0. Both halves give 0.5 at the middle, so the curve has no jump
      // there.
      const float u = 2 * t - 2;
      return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
    }
    case Ease::InSine: return 1 - std::cos(t * pi / 2);
    case Ease::OutSine: return std::sin(t * pi / 2);
    case Ease::InOutSine: return (1 - std::cos(pi * t)) / 2;
  }
  // Reached only with a value outside the enum, which then acts as Linear.
  return t;
}

}  // namespace engine
