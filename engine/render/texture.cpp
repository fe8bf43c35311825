/*
 * Turns picture files, SVGs and raw surfaces into RGBA32 pixels and hands them to SDL as textures
 * on demand. Loading an SVG asks the raster cache first; on a hit just the size and opacity are
 * taken, and the pixels are read when surface() or an upload needs them. Upload holds one SDL
 * texture tied to a renderer id and may drop the pixels in memory when the cache can supply them
 * again. Grey, scaled and tinted variants are textures of their own, remembered by their source
 * until EditPixels discards them. Many const methods therefore allocate, free or read files.
 */
#include "engine/render/texture.h"

#include <SDL2/SDL_endian.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/asset_paths.h"
#include "engine/render/image_shape.h"
#include "engine/render/raster_cache.h"

namespace engine {
namespace {

// Id of the renderer in use, shared by all textures; Release compares each upload's id with it. It
// has to change when the renderer is replaced: under the old id, Release would destroy a texture
// that already went with its renderer.
unsigned g_liveRenderer = 0;

// The comparison is case-sensitive, so LoadFile treats just a lower-case ".svg" ending as an SVG.
bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

/// Takes ownership of `surface` and returns it converted to RGBA32, or nullptr.
SDL_Surface* ToRgba(SDL_Surface* surface) {
  if (!surface) return nullptr;
  if (surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  // Freed even when the conversion failed, so callers have nothing left to clean up on either
  // path.
  SDL_FreeSurface(surface);
  return converted;
}

// Assumes four bytes a pixel, as RGBA32 has, and does no bounds check. Rows are stepped by pitch
// because SDL may pad them beyond w * 4 bytes.
Uint8* PixelAt(SDL_Surface* s, int x, int y) { return static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4; }

std::string SdlError(const std::string& what) { return what + ": " + SDL_GetError(); }

}  // namespace

Texture::~Texture() {
  Release();
  // Null while the pixels exist only in the raster cache or after Upload dropped them;
  // SDL_FreeSurface accepts null.
  SDL_FreeSurface(surface_);
}

void Texture::SetLiveRenderer(unsigned rendererId) { g_liveRenderer = rendererId; }

void Texture::Release() const {
  // A renderer frees its textures when it goes; only uploads to the live one are ours to free.
  if (uploaded_ && uploadedFor_ == g_liveRenderer) SDL_DestroyTexture(uploaded_);
  uploaded_ = nullptr;
  uploadedFor_ = 0;
}

Result<std::shared_ptr<Texture>> Texture::FromSurface(SDL_Surface* surface) {
  if (!surface) return Error{"no surface"};
  // Makes a new surface even when the format already matches, so the caller still owns and frees
  // the one it passed in.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return Error{SdlError("cannot convert the surface")};
  return std::shared_ptr<Texture>(new Texture(rgba));
}

Result<std::shared_ptr<Texture>> Texture::Solid(int width, int height, Color color) {
  if (width <= 0 || height <= 0) return Error{"a texture needs a positive size"};
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return Error{SdlError("cannot create a surface")};
  // Clamping comes before the cast because a channel outside 0..1 would not fit a byte: 1.2
  // becomes 255, and 0.5 gives 127.5, rounded to 128.
  const SDL_Color c{static_cast<Uint8>(std::lround(std::clamp(color.r, 0.f, 1.f) * 255)),
                    static_cast<Uint8>(std::lround(std::clamp(color.g, 0.f, 1.f) * 255)),
                    static_cast<Uint8>(std::lround(std::clamp(color.b, 0.f, 1.f) * 255)),
                    static_cast<Uint8>(std::lround(std::clamp(color.a, 0.f, 1.f) * 255))};
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
  return std::shared_ptr<Texture>(new Texture(s));
}

Texture::Texture(std::string file, const raster_cache::Source& source, float svgScale, int width, int height,
                 bool opaque)
    : surface_(nullptr), width_(width), height_(height), keptFile_(std::move(file)), keptSource_(source),
      keptScale_(svgScale), opaque_(opaque ? 1 : 0) {}

Result<std::shared_ptr<Texture>> Texture::LoadFile(const std::string& file, float svgScale) {
  // The whole file is read even when the picture is already in the raster cache, since the digest
  // that identifies an entry is made from the SVG text.
  std::optional<std::string> bytes = AssetPaths::ReadFile(file);
  if (!bytes) return Error{"cannot read \"" + file + "\""};
  if (EndsWith(file, ".svg")) {
    // Written as a negated comparison so that NaN is refused along with zero and negative scales.
    if (!(svgScale > 0) || svgScale > 64) return Error{"bad SVG scale for \"" + file + "\""};
    const raster_cache::Source source = raster_cache::SourceOf(*bytes, svgScale);
    if (std::optional<raster_cache::Shape> kept = raster_cache::Peek(file, source, svgScale)) {
      // No pixels yet: the texture knows its size, its opacity and where to find its entry, and
      // surface() or FillLocked reads the rest.
      return std::shared_ptr<Texture>(new Texture(file, source, svgScale, kept->width, kept->height, kept->opaque));
    }
    return LoadSvg(file, *bytes, svgScale);
  }
  Result<std::shared_ptr<Texture>> picture = FromImageBytes(*bytes);
  if (!picture) return Error{"\"" + file + "\": " + picture.ErrorText()};
  return picture;
}

// Reached when LoadFile finds no usable entry, and from surface() when an entry has gone. It looks
// in the cache, else rasterises and stores the result, so the entry is restored for later.
Result<std::shared_ptr<Texture>> Texture::LoadSvg(const std::string& file, std::string_view svg, float scale) {
  const raster_cache::Source source = raster_cache::SourceOf(svg, scale);
  if (raster_cache::Kept kept = raster_cache::Find(file, source, scale); kept.rgba) {
    auto texture = std::shared_ptr<Texture>(new Texture(kept.rgba));
    texture->opaque_ = kept.opaque ? 1 : 0;
    return texture;
  }
  Result<std::shared_ptr<Texture>> picture = RasteriseSvg(svg, scale);
  if (!picture) return Error{"\"" + file + "\": " + picture.ErrorText()};
  // The cache details are recorded only after a successful Keep, because a non-empty keptFile_
  // lets Upload free the pixels in the belief that they can be read back.
  if (raster_cache::Keep(file, source, scale, {(*picture)->surface(), (*picture)->opaque()})) {
    (*picture)->keptFile_ = file;
    (*picture)->keptSource_ = source;
    (*picture)->keptScale_ = scale;
  }
  return picture;
}

// The texture keeps ownership of the returned surface, and Upload may free it, so fetch it again
// rather than holding the pointer across an upload. The result is null if even the blank
// replacement cannot be created.
SDL_Surface* Texture::surface() const {
  if (surface_) return surface_;
  // Read from the raster cache at first use.
  SDL_Surface* kept = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
  if (kept && raster_cache::ReadInto(keptFile_, keptSource_, keptScale_, kept->pixels, kept->pitch, width_, height_)) {
    surface_ = kept;
    return surface_;
  }
  SDL_FreeSurface(kept);
  // The entry went since the size was read: the picture is made again from its SVG, and stays
  // transparent (never missing) when it cannot be made at the size already handed out.
  std::optional<std::string> svg = AssetPaths::ReadFile(keptFile_);
  Result<std::shared_ptr<Texture>> loaded =
      svg ? LoadSvg(keptFile_, *svg, keptScale_) : Result<std::shared_ptr<Texture>>(Error{"cannot read it"});
  // Sprite rects and texture coordinates may already rest on the old size. If the SVG now comes
  // out 120x50 where 100x50 was announced, the new picture is refused and a blank 100x50 one is
  // used.
  if (loaded && (*loaded)->width_ == width_ && (*loaded)->height_ == height_) {
    // The temporary texture receives our null pointer in exchange, so its destructor does not free
    // the pixels just taken over.
    std::swap(surface_, (*loaded)->surface_);
    opaque_ = (*loaded)->opaque_;
  } else {
    Log::Warning("picture \"" + keptFile_ + "\" could not be read again: " +
                 (loaded ? std::string("its size changed") : loaded.ErrorText()));
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    // SDL creates the surface zeroed, that is fully transparent, so an earlier "opaque" answer no
    // longer holds.
    opaque_ = 0;
  }
  return surface_;
}

// Loads the SVG once at its own size to learn its dimensions, then again at the scaled size. A
// 64x40 drawing at scale 1.5 is made at 96x60; when rounding leaves the size unchanged, the first
// result is used directly.
Result<std::shared_ptr<Texture>> Texture::RasteriseSvg(std::string_view svg, float scale) {
  SDL_RWops* natural = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* probe = IMG_LoadSVG_RW(natural);
  SDL_RWclose(natural);
  if (!probe) return Error{SdlError("cannot read the SVG")};
  // A tiny scale can round to nothing (10 pixels at 0.04 gives 0), so each side is held to at
  // least one pixel.
  const int w = std::max(1, static_cast<int>(std::lround(probe->w * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(probe->h * scale)));
  if (w == probe->w && h == probe->h) {
    SDL_Surface* rgba = ToRgba(probe);
    if (!rgba) return Error{SdlError("cannot convert the SVG")};
    return std::shared_ptr<Texture>(new Texture(rgba));
  }
  SDL_FreeSurface(probe);
  return FromSvg(svg, w, h);
}

Result<std::shared_ptr<Texture>> Texture::FromImageBytes(std::string_view bytes, int maxSide) {
  if (bytes.empty() || bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
    return Error{"no picture bytes"};
  }
  // The size is taken from the encoded bytes before decoding, so an oversized picture is refused
  // without allocating its pixels.
  const std::optional<ImageShape> shape = PeekImageShape(bytes);
  if (!shape) return Error{"not a PNG or JPEG picture"};
  if (shape->width > maxSide || shape->height > maxSide) {
    return Error{"picture of " + std::to_string(shape->width) + "x" + std::to_string(shape->height) + " is over " +
                 std::to_string(maxSide) + " pixels a side"};
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 makes SDL_image close the stream itself; the SVG loaders have no such argument, which is
  // why their callers close it.
  SDL_Surface* rgba = ToRgba(IMG_Load_RW(rw, 1));
  if (!rgba) return Error{SdlError("cannot read the picture")};
  return std::shared_ptr<Texture>(new Texture(rgba));
}

Result<std::shared_ptr<Texture>> Texture::FromSvg(std::string_view svg, int width, int height) {
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return Error{"bad SVG size"};
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* rgba = ToRgba(IMG_LoadSizedSVG_RW(rw, width, height));
  SDL_RWclose(rw);
  if (!rgba) return Error{SdlError("cannot rasterise the SVG")};
  return std::shared_ptr<Texture>(new Texture(rgba));
}

// Everything derived from the old pixels is dropped before they are handed out. Call it again for
// each round of edits: changes written through an older pointer after a later Grey, Scaled, Tinted
// or Upload would not show in those copies.
SDL_Surface* Texture::EditPixels() {
  Release();
  grey_.reset();
  scaled_.reset();
  askedSize_ = {0, 0};
  tinted_.clear();
  askedTints_.clear();
  opaque_ = -1;
  return surface();
}

Color Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return Color::Clear();
  const SDL_Surface* pixels = surface();
  if (!pixels) return Color::Clear();
  const Uint8* p = static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch + x * 4;
  return Color::Bytes(p[0], p[1], p[2], p[3]);
}

const std::shared_ptr<Texture>& Texture::Grey() const {
  if (grey_) return grey_;
  SDL_Surface* copy = SDL_ConvertSurfaceFormat(surface(), SDL_PIXELFORMAT_RGBA32, 0);
  if (!copy) return grey_;
  for (int y = 0; y < copy->h; ++y) {
    for (int x = 0; x < copy->w; ++x) {
      Uint8* p = PixelAt(copy, x, y);
      // The weights add up to 256, so the shift by 8 divides by their sum and 128 rounds to
      // nearest. White stays 255 and pure red becomes 77; alpha is left as it was.
      const auto lum = static_cast<Uint8>((p[0] * 77 + p[1] * 150 + p[2] * 29 + 128) >> 8);
      p[0] = p[1] = p[2] = lum;
    }
  }
  grey_ = std::shared_ptr<Texture>(new Texture(copy));
  return grey_;
}

// Null means "draw the original for now". The first request for 120x80 only notes the size, the
// second builds the copy and later ones find it. One copy is held at a time, and the reference is
// to that member, so copy the pointer to keep the picture past another call.
const std::shared_ptr<Texture>& Texture::Scaled(int width, int height) const {
  if (scaled_ && scaled_->width() == width && scaled_->height() == height) return scaled_;
  static const std::shared_ptr<Texture> kNone;
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return kNone;
  // A size asked for once (a sprite being scaled frame by frame) is not worth a copy yet.
  if (askedSize_ != std::pair{width, height}) {
    askedSize_ = {width, height};
    return kNone;
  }
  scaled_.reset();
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!target) return scaled_;
  // The stretch works on two 32-bit surfaces of the same format, which holds here because both are
  // RGBA32.
  if (SDL_SoftStretchLinear(surface(), nullptr, target, nullptr) != 0) {
    SDL_FreeSurface(target);
    return scaled_;
  }
  scaled_ = std::shared_ptr<Texture>(new Texture(target));
  return scaled_;
}

const std::shared_ptr<Texture>& Texture::Tinted(SDL_Color tint) const {
  // One byte per channel, red highest: (255, 128, 0, 255) becomes 0xFF8000FF, so two tints share a
  // key only when all four channels agree.
  const Uint32 key = (Uint32(tint.r) << 24) | (Uint32(tint.g) << 16) | (Uint32(tint.b) << 8) | tint.a;
  for (auto it = tinted_.begin(); it != tinted_.end(); ++it) {
    if (it->first != key) continue;
    std::rotate(tinted_.begin(), it, it + 1);  // most recent first
    return tinted_.front().second;
  }
  static const std::shared_ptr<Texture> kNone;
  // A colour asked for once (a fading particle) is not worth a copy yet.
  auto asked = std::find(askedTints_.begin(), askedTints_.end(), key);
  if (asked == askedTints_.end()) {
    // The list of colours seen once is bounded too; the oldest gives way, and a colour pushed out
    // has to be asked for twice again.
    if (askedTints_.size() >= 2 * kTintsKept) askedTints_.erase(askedTints_.begin());
    askedTints_.push_back(key);
    return kNone;
  }
  askedTints_.erase(asked);
  SDL_Surface* copy = SDL_ConvertSurfaceFormat(surface(), SDL_PIXELFORMAT_RGBA32, 0);
  if (!copy) return kNone;
  const Uint8 factor[4] = {tint.r, tint.g, tint.b, tint.a};
  for (int y = 0; y < copy->h; ++y) {
    for (int x = 0; x < copy->w; ++x) {
      Uint8* p = PixelAt(copy, x, y);
      // Adding 127 rounds the division to nearest: 200 tinted by 128 gives 25727 / 255 = 100. A
      // factor of 255 leaves the channel exactly as it was, and 0 clears it.
      for (int c = 0; c < 4; ++c) p[c] = static_cast<Uint8>((p[c] * factor[c] + 127) / 255);
    }
  }
  // Hits are rotated to the front, so the last entry is the one unused for longest.
  if (tinted_.size() >= kTintsKept) tinted_.pop_back();
  tinted_.insert(tinted_.begin(), {key, std::shared_ptr<Texture>(new Texture(copy))});
  return tinted_.front().second;
}

bool Texture::opaque() const {
  // Negative means not yet known, which EditPixels restores. The scan runs once and stops at the
  // first pixel whose alpha is below 255.
  if (opaque_ < 0) {
    opaque_ = 1;
    for (int y = 0; y < height() && opaque_; ++y) {
      for (int x = 0; x < width(); ++x) {
        if (PixelAt(surface(), x, y)[3] != 255) {
          opaque_ = 0;
          break;
        }
      }
    }
  }
  return opaque_ == 1;
}

bool Texture::FillByStrips(SDL_Texture* target) const {
  // Converted a strip at a time: a whole converted copy would double a big picture's memory.
  const SDL_Surface* pixels = surface();
  if (!pixels) return false;
  const int w = width(), h = height();
  constexpr int kStripRows = 64;
  std::vector<Uint32> strip(static_cast<size_t>(w) * static_cast<size_t>(std::min(h, kStripRows)));
  for (int y = 0; y < h; y += kStripRows) {
    // The last strip may be shorter: 150 rows go over as 64, 64 and 22.
    const int rows = std::min(kStripRows, h - y);
    const SDL_Rect band{0, y, w, rows};
    const Uint8* from = static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch;
    if (SDL_ConvertPixels(w, rows, SDL_PIXELFORMAT_RGBA32, from, pixels->pitch, SDL_PIXELFORMAT_ARGB8888,
                          strip.data(), w * 4) != 0 ||
        SDL_UpdateTexture(target, &band, strip.data(), w * 4) != 0) {
      // Earlier strips may already be in the target, so on false the caller has to discard the
      // texture, as Upload does.
      return false;
    }
  }
  return true;
}

bool Texture::FillLocked(SDL_Texture* target) const {
  // A software renderer's streaming texture is its own pixels: they are written in place.
  void* to = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(target, nullptr, &to, &pitch) != 0) return false;
  const int w = width(), h = height();
  bool filled = false;
  // Only on little-endian machines does an ARGB8888 word lie in memory as B, G, R, A, one swap
  // away from RGBA bytes; elsewhere the general conversion below does the work.
  if constexpr (SDL_BYTEORDER == SDL_LIL_ENDIAN) {
    // Straight from the raster cache, so our own copy is never made: RGBA bytes are ARGB words
    // once red and blue change places.
    filled = !surface_ && !keptFile_.empty() && raster_cache::ReadInto(keptFile_, keptSource_, keptScale_, to, pitch, w, h);
    for (int y = 0; filled && y < h; ++y) {
      Uint8* p = static_cast<Uint8*>(to) + static_cast<std::ptrdiff_t>(y) * pitch;
      for (int x = 0; x < w; ++x, p += 4) std::swap(p[0], p[2]);
    }
  }
  // Also taken when the cache read failed and left the locked pixels unspecified; the conversion
  // overwrites every row.
  if (!filled) {
    const SDL_Surface* pixels = surface();
    filled = pixels && SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, pixels->pixels, pixels->pitch,
                                         SDL_PIXELFORMAT_ARGB8888, to, pitch) == 0;
  }
  // Runs on success and failure alike, since the texture must not stay locked.
  SDL_UnlockTexture(target);
  return filled;
}

SDL_Texture* Texture::Upload(SDL_Renderer* renderer, unsigned rendererId) const {
  // Repeated draws on the same renderer end here; a different id means the renderer was replaced
  // and the picture must be uploaded afresh.
  if (uploaded_ && uploadedFor_ == rendererId) return uploaded_;
  Release();
  SDL_RendererInfo info{};
  const bool software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  // The target's own layout: the software renderer then copies rows without converting pixels.
  uploaded_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, width(), height());
  if (!uploaded_) return nullptr;
  // A texture that could not be filled is destroyed and forgotten, so the next call tries again
  // instead of drawing undefined pixels.
  if (!(software ? FillLocked(uploaded_) : FillByStrips(uploaded_))) {
    SDL_DestroyTexture(uploaded_);
    uploaded_ = nullptr;
    return nullptr;
  }
  SDL_SetTextureBlendMode(uploaded_, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(uploaded_, SDL_ScaleModeLinear);
  uploadedFor_ = rendererId;
  // Most pictures are only ever copied: the renderer's copy serves, and ours is read again from the
  // raster cache if ever needed. Once only, so a picture also filled by hand stays in memory.
  if (!keptFile_.empty() && !droppedOnce_) {
    // Set even if no pixels were in memory at this point, so a surface() call that reads them back
    // later keeps them through further uploads.
    droppedOnce_ = true;
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
  }
  return uploaded_;
}

}  // namespace engine
