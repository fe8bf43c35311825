#pragma once
// Draws a sorted draw list on an SDL renderer. On the software renderer it takes the fast paths
// SDL offers: upright quads become rectangle copies, tinted quads use a tinted copy of their
// texture instead of multiplying every pixel, opaque textures are copied without blending, and a
// full-screen opaque first quad makes the clear unnecessary. Drawing off screen, it fills the
// other triangles (turned sprites, tilted liquid) itself (triangle_fill.h).
#include <SDL2/SDL_render.h>

#include <vector>

#include "engine/core/color.h"
#include "engine/render/draw_list.h"

namespace engine {

class ListDrawer {
 public:
  /// `target` is the off-screen surface the renderer draws on, or null for a window.
  ListDrawer(SDL_Renderer* renderer, SDL_Surface* target, unsigned rendererId, bool software, int width, int height)
      : renderer_(renderer), target_(target), rendererId_(rendererId), software_(software), width_(width), height_(height) {}

  void Draw(const DrawList& list, Color background);

 private:
  bool CoversScreen(const DrawList& list) const;
  bool ApplyClip(const DrawState& state);
  void DrawCommand(const DrawList& list, const engine::DrawCommand& command);
  /// Draws `count` indices with one texture, colour array and blending.
  void Submit(const Texture* texture, const SDL_Color* colors, int colorStride, const int* indices, int count,
              BlendMode blend);
  void SubmitToSdl(const Texture* texture, const SDL_Color* colors, int colorStride, const int* indices, int count,
                   BlendMode blend);
  void SubmitTriangles(SDL_Texture* uploaded, const SDL_Color* colors, int colorStride, const int* indices, int count,
                       BlendMode blend);
  /// Copies the rectangle of six indices (one colour, the texture unturned) with SDL's rectangle copy.
  void CopyRectangle(const Texture& texture, SDL_Texture* uploaded, const int* indices, SDL_Color color);
  /// Two triangles (six indices) that make an upright rectangle on screen.
  bool IsRectangle(const int* indices) const;
  /// Whether SDL's copy of such a rectangle shows it right: one colour, the texture unturned.
  bool CopiesUnturned(const int* indices, const SDL_Color* colors, int colorStride) const;

  SDL_Renderer* renderer_;
  SDL_Surface* target_;
  unsigned rendererId_;
  bool software_;
  int width_, height_;
  const DrawList* list_ = nullptr;
  SDL_Rect clip_{0, 0, 0, 0};
  std::vector<float> xy_;
  std::vector<SDL_Color> greyColors_;
};

}  // namespace engine
