#pragma once
// One texture holding every rasterised glyph of every font and size, packed in shelves. It grows
// (keeping pixel positions) up to 4096 pixels square; when even that is full it is wiped and
// every font rasterises again. Text meshes rebuild when layoutGeneration() changes, since texture
// coordinates depend on the atlas size.
#include <SDL2/SDL_surface.h>

#include <memory>
#include <optional>

#include "engine/ui/rect_math.h"

namespace engine {

class Texture;

/// A glyph's rectangle in the atlas.
struct AtlasSlot {
  int x = 0, y = 0, width = 0, height = 0;  // pixels from the top-left of the atlas
};

class GlyphAtlas {
 public:
  static GlyphAtlas& Instance();

  /// Copies an RGBA32 picture's sub-rectangle into the atlas; nullopt when it cannot fit at all.
  std::optional<AtlasSlot> Add(const SDL_Surface& rgba, int srcX, int srcY, int width, int height);
  /// The texture with every glyph added so far; glyphs are written into it in place.
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  int width() const { return width_; }
  int height() const { return height_; }
  /// Changes when glyphs were wiped; fonts drop cached glyphs of older generations.
  unsigned contentGeneration() const { return contentGeneration_; }
  /// Changes when the atlas grew or was wiped; texture coordinates of older meshes are stale.
  unsigned layoutGeneration() const { return layoutGeneration_; }
  /// Texture coordinates (v up from the bottom) of a slot's lower-left and upper-right corners.
  void SlotUv(const AtlasSlot& slot, glm::vec2& lowerLeft, glm::vec2& upperRight) const;

 private:
  GlyphAtlas();
  bool Grow();
  void Wipe();

  int width_ = 0, height_ = 0;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  unsigned contentGeneration_ = 1;
  unsigned layoutGeneration_ = 1;
  std::shared_ptr<Texture> texture_;
};

}  // namespace engine
