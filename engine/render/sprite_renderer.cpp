#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/transform.h"
#include "engine/render/graphics.h"
#include "engine/render/liquid_drawing.h"
#include "engine/render/texture.h"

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

namespace {

/// The sprite's corners on screen and the texture to draw them with. On the software renderer a
/// sprite of a whole texture takes a copy made at its drawn size, which samples better and touches
/// less memory than the full picture; an upright one also gets its corners on whole pixels, so it
/// is copied pixel for pixel instead of stretched every frame.
std::shared_ptr<Texture> PlaceOnScreen(const Sprite& sprite, const glm::mat4& toWorld, const CameraView& view,
                                       SDL_Color tint, Vertex (&quad)[4]) {
  const auto corners = sprite.Corners();
  for (int i = 0; i < 4; ++i) {
    quad[i] = {view.ToScreen(glm::vec3(toWorld * glm::vec4(corners[i].local, 0, 1))), tint, corners[i].uv};
  }
  const std::shared_ptr<Texture>& texture = sprite.texture();
  const Graphics* graphics = Graphics::Current();
  const Rect& r = sprite.rect();
  const bool whole = r.x == 0 && r.y == 0 && r.width == static_cast<float>(texture->width()) &&
                     r.height == static_cast<float>(texture->height());
  if (!graphics || !graphics->software() || !whole) return texture;
  // Drawn size: the screen length of the sprite's bottom and left edges.
  const int w = static_cast<int>(std::lround(glm::length(quad[1].position - quad[0].position)));
  const int h = static_cast<int>(std::lround(glm::length(quad[3].position - quad[0].position)));
  if (w < 1 || h < 1 || w > 4096 || h > 4096) return texture;
  const bool upright = quad[0].position.y == quad[1].position.y && quad[0].position.x == quad[3].position.x;
  if (upright) {
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (const Vertex& v : quad) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
    }
    const glm::vec2 snapped(std::round(lo.x), std::round(lo.y));
    for (Vertex& v : quad) {
      v.position.x = v.position.x == lo.x ? snapped.x : snapped.x + static_cast<float>(w);
      v.position.y = v.position.y == lo.y ? snapped.y : snapped.y + static_cast<float>(h);
    }
  }
  if (w == texture->width() && h == texture->height()) return texture;
  const std::shared_ptr<Texture>& scaled = texture->Scaled(w, h);
  return scaled ? scaled : texture;
}

}  // namespace

void SpriteRenderer::Draw(DrawList& list, const CameraView& view) {
  if (!sprite || !sprite->texture()) return;
  const glm::mat4 toWorld = SpriteToWorld();
  Vertex quad[4];
  const DrawState state = StateFor(PlaceOnScreen(*sprite, toWorld, view, ToVertexColor(color * Tint()), quad));
  if (sharedMaterial() && sharedMaterial()->shader() == shaders::kLiquid) {
    DrawLiquid(list, view, state, toWorld, quad);
    return;
  }
  list.AddConvex(state, quad);
}

void SpriteRenderer::DrawLiquid(DrawList& list, const CameraView& view, const DrawState& state,
                                const glm::mat4& toWorld, std::span<const Vertex> quad) {
  if (profiledSprite_ != sprite) {
    profile_ = LiquidProfile::Of(*sprite);
    profiledSprite_ = sprite;
    projection_.reset();
    bands_.reset();
  }
  if (!profile_) return;
  // World height per sprite unit along x and y: the world's up axis seen from the sprite.
  const glm::vec2 up(toWorld[0][1], toWorld[1][1]);
  if (up.x == 0 && up.y == 0) return;
  if (!projection_ || projection_->direction() != up) {
    projection_ = profile_->Project(up);
    bands_.reset();
  }
  // The bands move with the bottle; they change shape only when it turns or its levels change.
  const std::array<float, 5> levels = LiquidLevels(*sharedMaterial());
  if (!bands_ || bandLevels_ != levels) {
    bands_ = ComputeLiquidBands(*sharedMaterial(), *profile_, *projection_, 0);
    bandLevels_ = levels;
  }
  engine::DrawLiquid(list, view, state, quad, *sharedMaterial(), bands_->Raised(toWorld[3][1]), color * Tint());
}

}  // namespace engine
