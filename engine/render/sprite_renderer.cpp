#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/transform.h"
#include "engine/render/liquid_drawing.h"

namespace engine {

glm::mat4 SpriteRenderer::SpriteToWorld() const {
  return glm::scale(transform()->localToWorldMatrix(), glm::vec3(flipX ? -1 : 1, flipY ? -1 : 1, 1));
}

std::optional<Rect> SpriteRenderer::worldBounds() const {
  if (!sprite) return std::nullopt;
  const glm::mat4 m = SpriteToWorld();
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (const SpriteCorner& c : sprite->Corners()) {
    const glm::vec2 p(m * glm::vec4(c.local, 0, 1));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void SpriteRenderer::Draw(DrawList& list, const CameraView& view) {
  if (!sprite || !sprite->texture()) return;
  const DrawState state = StateFor(sprite->texture());
  const glm::mat4 toWorld = SpriteToWorld();
  if (sharedMaterial() && sharedMaterial()->shader() == shaders::kLiquid) {
    DrawLiquid(list, view, state, toWorld);
    return;
  }
  const SDL_Color tint = ToVertexColor(color * Tint());
  Vertex quad[4];
  const auto corners = sprite->Corners();
  for (int i = 0; i < 4; ++i) {
    quad[i] = {view.ToScreen(glm::vec3(toWorld * glm::vec4(corners[i].local, 0, 1))), tint, corners[i].uv};
  }
  list.AddConvex(state, quad);
}

void SpriteRenderer::DrawLiquid(DrawList& list, const CameraView& view, const DrawState& state,
                                const glm::mat4& toWorld) {
  if (profiledSprite_ != sprite) {
    profile_ = LiquidProfile::Of(*sprite);
    profiledSprite_ = sprite;
    projection_.reset();
  }
  if (!profile_) return;
  // World height per sprite unit along x and y: the world's up axis seen from the sprite.
  const glm::vec2 up(toWorld[0][1], toWorld[1][1]);
  if (up.x == 0 && up.y == 0) return;
  if (!projection_ || projection_->direction() != up) projection_ = profile_->Project(up);
  const LiquidBands bands = ComputeLiquidBands(*sharedMaterial(), *profile_, *projection_, toWorld[3][1]);
  engine::DrawLiquid(list, view, state, *sprite, toWorld, *sharedMaterial(), bands, color * Tint());
}

}  // namespace engine
