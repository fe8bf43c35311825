#pragma once
// Sets the scale factor of the root canvas on its object: a fixed factor, or one that makes a
// reference resolution fit the screen, matching its width, its height or a blend of both.
#include <glm/vec2.hpp>

#include "engine/core/component.h"

namespace engine {

class CanvasScaler : public Behaviour {
 public:
  enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
  enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  glm::vec2 referenceResolution{1080, 1920};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  /// 0 matches the width, 1 the height; in between blends them on a logarithmic scale.
  float matchWidthOrHeight = 0;
  /// The factor used by ConstantPixelSize.
  float scaleFactor = 1;

  /// The factor for a screen of `screen` pixels.
  float ScaleFactorFor(glm::vec2 screen) const;
  static float ScaleWithScreenSize(glm::vec2 screen, glm::vec2 reference, ScreenMatchMode mode, float match);
};

}  // namespace engine
