/*
 * Turns a screen size in pixels into a number of pixels per canvas unit, falling back to 1 when a
 * size or the fixed factor is not positive.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ScaleFactorFor(glm::vec2 screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.f;
  return ScaleWithScreenSize(screen, referenceResolution, screenMatchMode, matchWidthOrHeight);
}

float CanvasScaler::ScaleWithScreenSize(glm::vec2 screen, glm::vec2 reference, ScreenMatchMode mode, float match) {
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.f;
  const float byWidth = screen.x / reference.x;
  const float byHeight = screen.y / reference.y;
  switch (mode) {
    // A 2160x1920 screen against 1080x1920 has ratios 2 and 1: Expand takes 1, so the whole
    // reference fits, and Shrink takes 2.
    case ScreenMatchMode::Expand: return std::min(byWidth, byHeight);
    case ScreenMatchMode::Shrink: return std::max(byWidth, byHeight);
    case ScreenMatchMode::MatchWidthOrHeight: break;
  }
  // Blending the logarithms keeps a 2x wider and 2x narrower screen symmetric.
  const float t = std::clamp(match, 0.f, 1.f);
  return std::exp2(std::log2(byWidth) * (1 - t) + std::log2(byHeight) * t);
}

}  // namespace engine
