#pragma once
// A picture in memory (RGBA, 8 bits a channel), uploaded to the renderer the first time it draws.
// PNG files load as they are; SVG files are rasterised at a chosen scale when first loaded and kept in
// the data folder's raster cache for later starts. A picture kept in that cache reads only its size at
// load and its pixels when first drawn or read, so pictures a scene never shows cost no memory; once
// uploaded, its pixels live in the renderer alone until something reads them again.
#include <SDL2/SDL_render.h>
#include <SDL2/SDL_surface.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/result.h"
#include "engine/core/color.h"
#include "engine/render/raster_cache.h"

namespace engine {

class Texture {
 public:
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  /// Copies the pixels of any SDL surface (text glyphs, generated pictures).
  static Result<std::shared_ptr<Texture>> FromSurface(SDL_Surface* surface);
  /// A width x height texture filled with one colour.
  static Result<std::shared_ptr<Texture>> Solid(int width, int height, Color color);
  /// Reads a PNG or SVG file; SVGs are rasterised at `svgScale` times their own size.
  static Result<std::shared_ptr<Texture>> LoadFile(const std::string& file, float svgScale = 1);
  /// The widest or tallest picture FromImageBytes decodes unless told otherwise: 64 MB of pixels.
  static constexpr int kMaxImageSide = 4096;
  /// A PNG or JPEG picture from its encoded bytes (a download), at the picture's own size. Other
  /// formats, and pictures whose header claims a side above `maxSide`, are refused undecoded.
  static Result<std::shared_ptr<Texture>> FromImageBytes(std::string_view bytes, int maxSide = kMaxImageSide);
  /// SVG text rasterised to exactly width x height pixels.
  static Result<std::shared_ptr<Texture>> FromSvg(std::string_view svg, int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  /// The pixels, format SDL_PIXELFORMAT_RGBA32; read-only once the texture has been drawn.
  SDL_Surface* surface() const;
  Color GetPixel(int x, int y) const;

  /// The pixels for writing in place (a glyph atlas): the renderer's copy and every derived copy are
  /// made again at their next use.
  SDL_Surface* EditPixels();

  /// The same picture as luminance, made on first use, for the grey shader.
  const std::shared_ptr<Texture>& Grey() const;
  /// The picture resampled to width x height (smoothly), kept until another size is made; the
  /// software renderer copies such a texture pixel for pixel instead of stretching it. Made on the
  /// second request in a row for that size: null before, and for a bad size.
  const std::shared_ptr<Texture>& Scaled(int width, int height) const;
  /// The picture multiplied by one colour; the last few tints are kept. The software renderer draws
  /// a tinted copy much faster than it multiplies every pixel every frame. Made when a colour is
  /// asked for again (fading colours never are): null before. Enough are kept for a board's whole
  /// palette on one liquid mask.
  const std::shared_ptr<Texture>& Tinted(SDL_Color tint) const;
  static constexpr size_t kTintsKept = 16;
  /// No pixel is transparent at all, so drawing it needs no blending.
  bool opaque() const;

  /// The texture on `renderer`, uploaded on first use and again for a new renderer.
  SDL_Texture* Upload(SDL_Renderer* renderer, unsigned rendererId) const;
  /// The backend names the renderer that is alive (0: none), so uploads to a destroyed one are
  /// never freed twice.
  static void SetLiveRenderer(unsigned rendererId);

 private:
  explicit Texture(SDL_Surface* rgba) : surface_(rgba), width_(rgba->w), height_(rgba->h) {}
  /// A kept picture whose pixels are read from the raster cache on first use.
  Texture(std::string file, const raster_cache::Source& source, float svgScale, int width, int height, bool opaque);
  static Result<std::shared_ptr<Texture>> LoadSvg(const std::string& file, std::string_view svg, float scale);
  static Result<std::shared_ptr<Texture>> RasteriseSvg(std::string_view svg, float scale);
  void Release() const;
  bool FillByStrips(SDL_Texture* target) const;
  bool FillLocked(SDL_Texture* target) const;

  mutable SDL_Surface* surface_;  // null while the pixels wait in the raster cache
  int width_, height_;
  // The SVG whose pixels the raster cache holds, empty for pictures that must stay in memory.
  std::string keptFile_;
  raster_cache::Source keptSource_{};
  float keptScale_ = 0;
  mutable bool droppedOnce_ = false;
  mutable SDL_Texture* uploaded_ = nullptr;
  mutable unsigned uploadedFor_ = 0;
  mutable std::shared_ptr<Texture> grey_;
  mutable std::shared_ptr<Texture> scaled_;
  mutable std::pair<int, int> askedSize_{0, 0};
  mutable std::vector<std::pair<Uint32, std::shared_ptr<Texture>>> tinted_;
  mutable std::vector<Uint32> askedTints_;
  mutable int opaque_ = -1;  // unknown until first asked
};

}  // namespace engine
