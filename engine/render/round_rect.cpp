#include "engine/render/round_rect.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

constexpr int kWhiteSize = 256;  // fine enough for the edge of a plain panel
constexpr size_t kCopiesKept = 16;

/// A block of texture pixels, rows counted from the top.
struct Part {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Part&) const = default;
};

struct RoundedCopy {
  std::weak_ptr<Texture> source;
  Part part;
  float radius = 0;
  std::shared_ptr<Texture> rounded;
};

std::vector<RoundedCopy>& Copies() {
  static std::vector<RoundedCopy> copies;  // most recent first
  return copies;
}

const std::shared_ptr<Texture>& White() {
  static const std::shared_ptr<Texture> white = [] {
    auto made = Texture::Solid(kWhiteSize, kWhiteSize, Color::White());
    return made ? *made : nullptr;
  }();
  return white;
}

/// The scope in pixels of a w x h texture; the whole texture when the scope holds no pixel.
Part PartOf(const Color& scope, int w, int h) {
  // The small slack keeps a sprite rect whose share is not exact in floats on its own pixels.
  auto low = [](float v, int size) { return std::clamp(static_cast<int>(std::floor(v * size + 1e-3f)), 0, size); };
  auto high = [](float v, int size) { return std::clamp(static_cast<int>(std::ceil(v * size - 1e-3f)), 0, size); };
  const int x0 = low(scope.r, w), x1 = high(scope.b, w);
  const int y0 = low(1 - scope.a, h), y1 = high(1 - scope.g, h);
  if (x1 <= x0 || y1 <= y0) return {0, 0, w, h};
  return {x0, y0, x1 - x0, y1 - y0};
}

/// How much of pixel centre (x, y) of a w x h rectangle lies inside its corners of radius r.
float Coverage(float x, float y, float w, float h, float r) {
  const float d = std::hypot(x - std::clamp(x, r, w - r), y - std::clamp(y, r, h - r));
  return d <= 0 ? 1.f : std::clamp(r - d + 0.5f, 0.f, 1.f);
}

std::shared_ptr<Texture> MakeRounded(const Texture& source, const Part& part, float radiusPx) {
  SDL_Surface* cut = SDL_CreateRGBSurfaceWithFormat(0, part.w, part.h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!cut) return nullptr;
  const SDL_Surface* from = source.surface();
  for (int y = 0; y < part.h; ++y) {
    const auto* in = static_cast<const Uint8*>(from->pixels) + (part.y + y) * from->pitch + part.x * 4;
    auto* out = static_cast<Uint8*>(cut->pixels) + y * cut->pitch;
    std::memcpy(out, in, static_cast<size_t>(part.w) * 4);
    for (int x = 0; x < part.w; ++x) {
      const float c = Coverage(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, static_cast<float>(part.w),
                               static_cast<float>(part.h), radiusPx);
      out[x * 4 + 3] = static_cast<Uint8>(std::lround(out[x * 4 + 3] * c));
    }
  }
  auto made = Texture::FromSurface(cut);
  SDL_FreeSurface(cut);
  return made ? *made : nullptr;
}

std::shared_ptr<Texture> RoundedCopyOf(const std::shared_ptr<Texture>& source, const Part& part, float radiusPx) {
  std::vector<RoundedCopy>& copies = Copies();
  std::erase_if(copies, [](const RoundedCopy& c) { return c.source.expired(); });
  for (auto it = copies.begin(); it != copies.end(); ++it) {
    if (it->source.lock() != source || it->part != part || it->radius != radiusPx) continue;
    std::rotate(copies.begin(), it, it + 1);
    return copies.front().rounded;
  }
  std::shared_ptr<Texture> rounded = MakeRounded(*source, part, radiusPx);
  if (!rounded) return nullptr;
  if (copies.size() >= kCopiesKept) copies.pop_back();
  copies.insert(copies.begin(), {source, part, radiusPx, rounded});
  return rounded;
}

}  // namespace

void ApplyRoundRect(const Material& material, std::shared_ptr<Texture>& texture, std::span<Vertex> vertices) {
  if (material.shader() != shaders::kRoundRect) return;
  const std::shared_ptr<Texture>& source = texture ? texture : White();
  if (!source) return;
  const int w = source->width(), h = source->height();
  const Part part = PartOf(material.GetColor("_uvScope"), w, h);
  const float share = material.GetFloat("_RADIUSBUCE");
  const float radiusPx = share > 0 ? std::min(share, 0.5f) * static_cast<float>(std::min(part.w, part.h)) : 0.f;
  std::shared_ptr<Texture> rounded = RoundedCopyOf(source, part, radiusPx);
  if (!rounded) return;
  for (Vertex& v : vertices) {
    v.uv.x = (v.uv.x * static_cast<float>(w) - static_cast<float>(part.x)) / static_cast<float>(part.w);
    v.uv.y = (v.uv.y * static_cast<float>(h) - static_cast<float>(part.y)) / static_cast<float>(part.h);
  }
  texture = std::move(rounded);
}

}  // namespace engine
