#pragma once
// The bottle's liquid shader ("Sprites/Liquid"), drawn on the liquid mask sprite:
//   "_Color1".."_Color4"  layer colours, bottom first
//   "_Fill0".."_Fill4"    fill level for 0..4 layers; layer i spans _Fill(i-1).._Fill(i), the top
//                         layer reaching up to the surface
//   "_FillAmount"         the surface: nothing is drawn above it, nothing below _Fill0
//   "_Sarm"               read by the bottle's animation; the drawing needs no tilt correction,
//                         because it finds each level from the area it holds
// Levels are fractions of the mask's upright height. When the sprite tilts, every level keeps the
// share of the mask's area below it and stays horizontal in world space, so the water runs to the
// low side and reaches the mouth as the bottle turns. The mask's own alpha shapes the liquid.
#include <array>
#include <span>

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/liquid_profile.h"
#include "engine/render/material.h"

namespace engine {

/// World heights of the four layer bands and the surface, for a sprite placed by `localToWorld`.
struct LiquidBands {
  float lower[4] = {0, 0, 0, 0};  // each band spans (lower, upper]; empty when upper <= lower
  float upper[4] = {0, 0, 0, 0};

  /// The same bands raised by `dy` (a bottle that moved but did not turn).
  LiquidBands Raised(float dy) const {
    LiquidBands b = *this;
    for (int i = 0; i < 4; ++i) {
      b.lower[i] += dy;
      b.upper[i] += dy;
    }
    return b;
  }
};

/// The material values the bands follow.
std::array<float, 5> LiquidLevels(const Material& material);

/// The band heights from the material's fill values; `projection` must be along the world's up
/// axis expressed in the sprite's units (the second row of localToWorld).
LiquidBands ComputeLiquidBands(const Material& material, const LiquidProfile& profile,
                               const LiquidProfile::Projection& projection, float worldOffsetY);

/// Adds the liquid drawn with `material` over the mask sprite's screen quad (corners with their
/// texture coordinates) to the list.
void DrawLiquid(DrawList& list, const CameraView& view, const DrawState& state, std::span<const Vertex> quad,
                const Material& material, const LiquidBands& bands, Color tint);

}  // namespace engine
