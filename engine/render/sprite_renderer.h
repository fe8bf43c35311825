#pragma once
// Draws a sprite at its transform, tinted by `color`, mirrored by the flips, with its material's
// shader (the default sprite, grey, or the bottle's liquid).
#include <glm/mat4x4.hpp>
#include <array>
#include <memory>
#include <optional>
#include <span>

#include "engine/render/liquid_drawing.h"
#include "engine/render/liquid_profile.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;

  /// The sprite's rectangle in world space (axis-aligned around the turned sprite); empty without a sprite.
  std::optional<Rect> worldBounds() const;
  /// Sprite units to world, the flips included.
  glm::mat4 SpriteToWorld() const;

  void Draw(DrawList& list, const CameraView& view) override;

 private:
  void DrawLiquid(DrawList& list, const CameraView& view, const DrawState& state, const glm::mat4& toWorld,
                  std::span<const Vertex> quad);

  // The liquid mask's profile and its projection for the last tilt, kept while they still fit.
  std::shared_ptr<const LiquidProfile> profile_;
  std::shared_ptr<Sprite> profiledSprite_;
  std::optional<LiquidProfile::Projection> projection_;
  std::optional<LiquidBands> bands_;  // at the bottle's own height
  std::array<float, 5> bandLevels_{};
};

}  // namespace engine
