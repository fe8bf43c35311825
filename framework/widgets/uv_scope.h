#pragma once
// The sprite rectangle that custom sprite materials read as "_uvScope" (a colour whose r, g, b, a
// are u-min, v-min, u-max, v-max), so their shaders work on the sprite's part of an atlas.
#include <glm/vec4.hpp>

namespace engine {
class Material;
class Sprite;
}  // namespace engine

namespace UvScope {

/// The sprite's outer texture rectangle (u-min, v-min, u-max, v-max; v up); all zero without a sprite.
glm::vec4 OuterUv(const engine::Sprite* sprite);
/// Sets "_uvScope" on `material` to the sprite's outer texture rectangle.
void Apply(engine::Material& material, const engine::Sprite* sprite);

}  // namespace UvScope
