/*
 * Packs glyph bitmaps left to right on shelves in one texture, each shelf as tall as its tallest
 * glyph. Add does the placing; when there is no room it calls Grow to double the texture, and Wipe
 * once that fails. Growing keeps slots valid and raises only the layout generation, while wiping
 * raises both, because earlier slots then point at cleared pixels.
 */
#include "engine/ui/glyph_atlas.h"

#include <cstring>

#include "engine/base/log.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

constexpr int kStartSize = 512;
constexpr int kMaxSize = 4096;
constexpr int kPadding = 1;  // keeps bilinear sampling from bleeding between glyphs

std::shared_ptr<Texture> MakeTexture(int w, int h) {
  // Transparent but white, like the glyphs, so filtering at an edge blends alpha without darkening
  // the colour.
  auto made = Texture::Solid(w, h, Color(1, 1, 1, 0));
  if (!made) Log::Error("glyph atlas texture: " + made.ErrorText());
  return made ? *made : nullptr;
}

}  // namespace

GlyphAtlas& GlyphAtlas::Instance() {
  static GlyphAtlas atlas;
  return atlas;
}

GlyphAtlas::GlyphAtlas() {
  texture_ = MakeTexture(kStartSize, kStartSize);
  // If the texture failed, the size stays 0 and Add refuses everything.
  if (texture_) width_ = height_ = kStartSize;
}

bool GlyphAtlas::Grow() {
  if (width_ >= kMaxSize) return false;
  std::shared_ptr<Texture> bigger = MakeTexture(width_ * 2, height_ * 2);
  if (!bigger) return false;
  SDL_Surface* to = bigger->EditPixels();
  const SDL_Surface* from = texture_->surface();
  // Copied row by row because the two surfaces have different pitches.
  for (int y = 0; y < height_; ++y) {
    std::memcpy(static_cast<uint8_t*>(to->pixels) + y * to->pitch, static_cast<const uint8_t*>(from->pixels) + y * from->pitch,
                static_cast<size_t>(width_) * 4);
  }
  texture_ = std::move(bigger);
  width_ *= 2;
  height_ *= 2;
  ++layoutGeneration_;
  return true;
}

void GlyphAtlas::Wipe() {
  Log::Warning("glyph atlas full: rasterising every glyph again");
  SDL_Surface* pixels = texture_->EditPixels();
  SDL_FillRect(pixels, nullptr, SDL_MapRGBA(pixels->format, 255, 255, 255, 0));
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  ++contentGeneration_;
  ++layoutGeneration_;
}

std::optional<AtlasSlot> GlyphAtlas::Add(const SDL_Surface& rgba, int srcX, int srcY, int width, int height) {
  if (!texture_ || width <= 0 || height <= 0 || width + kPadding > kMaxSize || height + kPadding > kMaxSize) {
    return std::nullopt;
  }
  // From 512, three doublings and a wipe take four passes, so the fifth finds room unless a bigger
  // texture cannot be made.
  for (int attempt = 0; attempt < 8; ++attempt) {
    // At x 500 in a 512 atlas, a glyph 20 wide needs 521, so it starts a new shelf.
    if (shelfX_ + width + kPadding > width_) {
      shelfY_ += shelfHeight_;
      shelfX_ = 0;
      shelfHeight_ = 0;
    }
    if (shelfY_ + height + kPadding <= height_ && shelfX_ + width + kPadding <= width_) break;
    if (!Grow()) Wipe();
  }
  if (shelfY_ + height + kPadding > height_) return std::nullopt;
  const AtlasSlot slot{shelfX_, shelfY_, width, height};
  SDL_Surface* pixels = texture_->EditPixels();
  for (int row = 0; row < height; ++row) {
    std::memcpy(static_cast<uint8_t*>(pixels->pixels) + (slot.y + row) * pixels->pitch + slot.x * 4,
                static_cast<const uint8_t*>(rgba.pixels) + (srcY + row) * rgba.pitch + srcX * 4,
                static_cast<size_t>(width) * 4);
  }
  shelfX_ += width + kPadding;
  shelfHeight_ = std::max(shelfHeight_, height + kPadding);
  return slot;
}

// Slots count rows from the top but v runs upwards, hence the 1 - y. In a 512 atlas, a 64 by 128
// slot at 0, 0 gives (0, 0.75) and (0.125, 1).
void GlyphAtlas::SlotUv(const AtlasSlot& slot, glm::vec2& lowerLeft, glm::vec2& upperRight) const {
  const float w = static_cast<float>(width_), h = static_cast<float>(height_);
  lowerLeft = {static_cast<float>(slot.x) / w, 1.f - static_cast<float>(slot.y + slot.height) / h};
  upperRight = {static_cast<float>(slot.x + slot.width) / w, 1.f - static_cast<float>(slot.y) / h};
}

}  // namespace engine
