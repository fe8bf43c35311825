#include "engine/ui/glyph_atlas.h"

#include <cstring>

#include "engine/base/log.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

constexpr int kStartSize = 512;
constexpr int kMaxSize = 4096;
constexpr int kPadding = 1;  // keeps bilinear sampling from bleeding between glyphs

SDL_Surface* MakeSurface(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (s) SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 0));
  return s;
}

}  // namespace

GlyphAtlas& GlyphAtlas::Instance() {
  static GlyphAtlas atlas;
  return atlas;
}

GlyphAtlas::GlyphAtlas() {
  surface_ = MakeSurface(kStartSize, kStartSize);
  if (surface_) width_ = height_ = kStartSize;
}

GlyphAtlas::~GlyphAtlas() {
  if (surface_) SDL_FreeSurface(surface_);
}

bool GlyphAtlas::Grow() {
  if (width_ >= kMaxSize) return false;
  SDL_Surface* bigger = MakeSurface(width_ * 2, height_ * 2);
  if (!bigger) return false;
  for (int y = 0; y < height_; ++y) {
    std::memcpy(static_cast<uint8_t*>(bigger->pixels) + y * bigger->pitch,
                static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch, static_cast<size_t>(width_) * 4);
  }
  SDL_FreeSurface(surface_);
  surface_ = bigger;
  width_ *= 2;
  height_ *= 2;
  ++layoutGeneration_;
  dirty_ = true;
  return true;
}

void GlyphAtlas::Wipe() {
  Log::Warning("glyph atlas full: rasterising every glyph again");
  SDL_FillRect(surface_, nullptr, SDL_MapRGBA(surface_->format, 255, 255, 255, 0));
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  ++contentGeneration_;
  ++layoutGeneration_;
  dirty_ = true;
}

std::optional<AtlasSlot> GlyphAtlas::Add(const SDL_Surface& rgba, int srcX, int srcY, int width, int height) {
  if (!surface_ || width <= 0 || height <= 0 || width + kPadding > kMaxSize || height + kPadding > kMaxSize) {
    return std::nullopt;
  }
  for (int attempt = 0; attempt < 8; ++attempt) {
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
  for (int row = 0; row < height; ++row) {
    std::memcpy(static_cast<uint8_t*>(surface_->pixels) + (slot.y + row) * surface_->pitch + slot.x * 4,
                static_cast<const uint8_t*>(rgba.pixels) + (srcY + row) * rgba.pitch + srcX * 4,
                static_cast<size_t>(width) * 4);
  }
  shelfX_ += width + kPadding;
  shelfHeight_ = std::max(shelfHeight_, height + kPadding);
  dirty_ = true;
  return slot;
}

const std::shared_ptr<Texture>& GlyphAtlas::texture() {
  if (dirty_ && surface_) {
    if (auto made = Texture::FromSurface(surface_); made) {
      texture_ = std::move(*made);
      dirty_ = false;
    } else {
      Log::Error("glyph atlas texture: " + made.ErrorText());
    }
  }
  return texture_;
}

void GlyphAtlas::SlotUv(const AtlasSlot& slot, glm::vec2& lowerLeft, glm::vec2& upperRight) const {
  const float w = static_cast<float>(width_), h = static_cast<float>(height_);
  lowerLeft = {static_cast<float>(slot.x) / w, 1.f - static_cast<float>(slot.y + slot.height) / h};
  upperRight = {static_cast<float>(slot.x + slot.width) / w, 1.f - static_cast<float>(slot.y) / h};
}

}  // namespace engine
