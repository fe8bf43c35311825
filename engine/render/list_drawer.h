#pragma once
// Draws a sorted draw list on an SDL renderer. On the software renderer it takes the fast paths
// SDL offers: upright quads become rectangle copies, tinted quads use a tinted copy of their
// texture instead of multiplying every pixel, opaque textures are copied without blending, and a
// full-screen opaque first quad makes the clear unnecessary.
#include <SDL2/SDL_render.h>

#include <vector>

#include "engine/core/color.h"
#include "engine/render/draw_list.h"

namespace engine {

class ListDrawer {
 public:
  ListDrawer(SDL_Renderer* renderer, unsigned rendererId, bool software, int width, int height)
      : renderer_(renderer), rendererId_(rendererId), software_(software), width_(width), height_(height) {}

  void Draw(const DrawList& list, Color background);

 private:
  bool CoversScreen(const DrawList& list) const;
  bool ApplyClip(const DrawState& state);
  void DrawCommand(const DrawList& list, const engine::DrawCommand& command);
  /// Draws `count` indices with one texture, colour array and blending.
  void Submit(const Texture* texture, const SDL_Color* colors, int colorStride, const int* indices, int count,
              BlendMode blend);

  SDL_Renderer* renderer_;
  unsigned rendererId_;
  bool software_;
  int width_, height_;
  const DrawList* list_ = nullptr;
  std::vector<float> xy_;
  std::vector<SDL_Color> greyColors_;
};

}  // namespace engine
