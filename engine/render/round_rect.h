#pragma once
// The "UI/RoundRect" shader: a graphic drawn with the material shows the part of its texture
// inside "_uvScope" (u-min, v-min, u-max, v-max with v up: a sprite's rect on its atlas) with the
// part's corners cut round. "_RADIUSBUCE" is the corner radius as a share of the part's shorter
// side, so corners stay circular on any aspect (0.5 rounds the short sides fully); the cut edge
// is smoothed over one texture pixel.
//
// SDL_RenderGeometry has no pixel shaders, so the cut is a copy of the part with its corners made
// transparent, kept for the next frames, and the mesh's texture coordinates move onto the copy.
// An empty scope stands for the whole texture; a graphic without a texture is cut from white.
#include <memory>
#include <span>

#include "engine/render/draw_list.h"

namespace engine {

class Material;

/// For a "UI/RoundRect" material: replaces `texture` with the rounded copy of its scope and moves
/// the vertices' texture coordinates (SDL: v down) onto it. Other materials change nothing.
void ApplyRoundRect(const Material& material, std::shared_ptr<Texture>& texture, std::span<Vertex> vertices);

}  // namespace engine
