#pragma once
// A label's outline with a drop shadow: four copies of its glyphs moved diagonally by
// outlineDistance in outlineColor, and under them one moved by shadowDistance in shadowColor.
// Of the base shadow's settings only useGraphicAlpha counts: each copy's alpha is then its
// colour's alpha times the glyph's. The scratch list comes from the shared list pool, so a
// rebuild allocates nothing once the pool's list has grown.
#include <glm/vec2.hpp>
#include <optional>

#include "engine/core/color.h"
#include "engine/ui/shadow.h"

class OutlineAndShadow : public engine::Shadow {
 public:
  engine::Color outlineColor = engine::Color::Black();
  glm::vec2 outlineDistance{0};
  engine::Color shadowColor = engine::Color::Black();
  glm::vec2 shadowDistance{0};

  /// Sets the outline colour and the shadow's (the outline's when none is given); redraws.
  void SetColor(const engine::Color& outline, std::optional<engine::Color> shadow = std::nullopt);
  /// Draws, in order: the shadow, the four outline copies, the glyphs (six times the vertices).
  void ModifyMesh(engine::VertexHelper& vh) override;
};
