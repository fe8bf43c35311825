#pragma once
// Fills one textured, coloured triangle straight into an off-screen ARGB8888 surface. The software
// renderer draws every triangle that is not half of an upright rectangle through a generic
// per-pixel path that costs tens of nanoseconds a pixel; turned sprites and tilted liquid need
// a few. Pixel centres on an edge shared by two triangles belong to exactly one of them, so
// blended neighbours show no seam.
#include <SDL2/SDL_rect.h>
#include <SDL2/SDL_surface.h>

#include <glm/vec2.hpp>

#include "engine/render/draw_list.h"

namespace engine {

class Texture;

/// One corner of a triangle to fill.
struct FillPoint {
  glm::vec2 position;  // target pixels, y down
  SDL_Color color;
  glm::vec2 uv;
};

/// Nearest-texel sampling; `texture` may be null (vertex colours only). `clip` bounds the pixels
/// written.
void FillTriangle(SDL_Surface* target, const SDL_Rect& clip, const Texture* texture, const FillPoint (&points)[3],
                  BlendMode blend);

}  // namespace engine
