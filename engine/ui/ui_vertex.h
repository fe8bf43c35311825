#pragma once
// The vertex record of UI meshes: position, normal, tangent, 8-bit colour and four texture
// coordinate channels. Mesh effects copy vertices whole, so every channel survives them.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/color.h"

namespace engine {

/// A colour of four 8-bit channels.
struct Color32 {
  uint8_t r = 255, g = 255, b = 255, a = 255;

  constexpr Color32() = default;
  constexpr Color32(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) : r(red), g(green), b(blue), a(alpha) {}
  /// Rounds and clamps each channel.
  static Color32 From(const Color& c);
  Color ToColor() const { return Color::Bytes(r, g, b, a); }
  bool operator==(const Color32&) const = default;
};

struct UIVertex {
  glm::vec3 position{0};
  glm::vec3 normal{0, 0, -1};
  glm::vec4 tangent{1, 0, 0, -1};
  Color32 color;
  glm::vec2 uv0{0};
  glm::vec2 uv1{0};
  glm::vec2 uv2{0};
  glm::vec2 uv3{0};

  static UIVertex Simple(glm::vec3 position, Color32 color, glm::vec2 uv0 = {0, 0}) {
    UIVertex v;
    v.position = position;
    v.color = color;
    v.uv0 = uv0;
    return v;
  }
};

}  // namespace engine
