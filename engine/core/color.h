/*
 * A plain colour value whose arithmetic works channel by channel and doesn't clamp, so results can
 * leave the [0, 1] range.
 */
#pragma once
// RGBA colour with float channels in [0, 1], as materials, sprites and UI graphics use it.
#include <glm/vec4.hpp>

namespace engine {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1) : r(red), g(green), b(blue), a(alpha) {}
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  /// From 0..255 channels.
  static constexpr Color Bytes(int r, int g, int b, int a = 255) { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }

  // Alpha is multiplied too, so tinting with White changes nothing.
  Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  bool operator==(const Color&) const = default;
  glm::vec4 ToVec4() const { return {r, g, b, a}; }
  // Values of t outside 0..1 extrapolate: from 0.2 to 0.6, t = 0.5 gives 0.4 and t = 2 gives 1.
  static Color Lerp(const Color& from, const Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
  }
};

}  // namespace engine
