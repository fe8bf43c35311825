/*
 * Finds picture files, reads their optional sidecars and turns them into sprites. A sprite load
 * goes through the texture cache first, then applies the sidecar's numbers multiplied by the scale
 * the texture was made at. Both caches are keyed by the path as given, without an extension added,
 * and hold strong references until UnloadUnusedPictures drops what nobody else uses. The Sprite
 * methods are plain geometry: they map the pixel rect to world units and to texture coordinates.
 */
#include "engine/render/sprite.h"
#include "engine/base/json.h"

#include <map>
#include <optional>

#include "engine/base/log.h"
#include "engine/core/asset_paths.h"
#include "engine/core/json.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// Read when an SVG is loaded. A cached texture keeps the scale it was made at, so set this before
// loading the pictures it should affect.
float g_svgDisplayScale = 1;

/// What a sidecar file says; everything optional.
struct SpriteImport {
  std::optional<glm::vec2> pivot;
  std::optional<float> pixelsPerUnit;
  std::optional<glm::vec4> rect;
  std::optional<glm::vec4> border;
  std::optional<float> svgScale;
};

// Needs exactly n numbers. A failure midway leaves the earlier elements written, so callers use
// `out` only when this returns true.
bool ReadVector(const Json& j, float* out, size_t n) {
  if (!j.is_array() || j.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}

/// Reads "<path>.sprite.json"; a missing file is no import, a broken one is logged and ignored.
SpriteImport ReadImport(std::string_view path) {
  SpriteImport import;
  const std::string name = std::string(path) + ".sprite.json";
  std::optional<std::string> file = AssetPaths::Resolve(name);
  std::optional<std::string> text = file ? AssetPaths::ReadFile(*file) : std::nullopt;
  if (!text) return import;
  const Result<Json> parsed = ParseJson(*text);
  // A failed parse becomes a null value, which is not an object, so the check below returns an
  // import with nothing set.
  const Json j = parsed.Ok() ? parsed.Value() : Json();
  auto bad = [&](const char* what) { Log::Warning(name + ": " + what + " ignored"); };
  if (!parsed.Ok()) Log::Warning(name + ": " + parsed.ErrorText());
  if (!j.is_object()) {
    bad("the file");
    return import;
  }
  glm::vec4 v(0);
  if (j.contains("pivot")) {
    if (ReadVector(j["pivot"], &v.x, 2)) import.pivot = glm::vec2(v.x, v.y); else bad("\"pivot\"");
  }
  if (j.contains("rect")) {
    // A rect without a positive width and height is refused, and the sprite then covers the whole
    // texture.
    if (ReadVector(j["rect"], &v.x, 4) && v.z > 0 && v.w > 0) import.rect = v; else bad("\"rect\"");
  }
  if (j.contains("border")) {
    if (ReadVector(j["border"], &v.x, 4)) import.border = v; else bad("\"border\"");
  }
  for (auto [key, target] : {std::pair{"pixelsPerUnit", &import.pixelsPerUnit}, std::pair{"svgScale", &import.svgScale}}) {
    if (!j.contains(key)) continue;
    // Zero and negative values are refused along with non-numbers, which leaves the optional empty
    // and the default in force.
    if (j[key].is_number() && j[key].get<float>() > 0) *target = j[key].get<float>(); else bad(key);
  }
  return import;
}

std::optional<std::string> ResolveImage(std::string_view path) { return AssetPaths::Resolve(path, {".png", ".svg"}); }

bool IsSvg(const std::string& file) { return file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0; }

/// The texture of a path with the scale its pixels were made at (1 for PNG).
struct LoadedTexture {
  std::shared_ptr<Texture> texture;
  float scale = 1;
};

std::map<std::string, LoadedTexture, std::less<>>& TextureCache() {
  static std::map<std::string, LoadedTexture, std::less<>> cache;
  return cache;
}

std::map<std::string, std::shared_ptr<Sprite>, std::less<>>& SpriteCache() {
  static std::map<std::string, std::shared_ptr<Sprite>, std::less<>> cache;
  return cache;
}

/// Drops the entries only the cache still holds; returns how many.
template <class Map, class Held>
int DropUnheld(Map& cache, Held held) {
  int dropped = 0;
  for (auto it = cache.begin(); it != cache.end();) {
    // A count of 1 is the cache's own reference. `held` must return a reference to the stored
    // pointer: a copy would raise the count to 2 and nothing would ever be dropped.
    if (held(it->second).use_count() == 1) {
      it = cache.erase(it);
      ++dropped;
    } else {
      ++it;
    }
  }
  return dropped;
}

LoadedTexture LoadScaledTexture(std::string_view path) {
  auto& cache = TextureCache();
  // Only successful loads are cached, so a missing picture is looked up, and warned about, again
  // on the next call.
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  std::optional<std::string> file = ResolveImage(path);
  if (!file) {
    Log::Warning("no picture \"" + std::string(path) + "\" (.png or .svg)");
    return {};
  }
  // With svgScale 1.5 and a display scale of 2, an SVG is made at 3 times its own size; a PNG
  // stays at 1.
  const float scale = IsSvg(*file) ? ReadImport(path).svgScale.value_or(1.f) * g_svgDisplayScale : 1.f;
  auto texture = Texture::LoadFile(*file, scale);
  if (!texture) {
    Log::Warning(texture.ErrorText());
    return {};
  }
  LoadedTexture loaded{*texture, scale};
  cache.emplace(std::string(path), loaded);
  return loaded;
}

}  // namespace

// A pixels-per-unit value that is not positive becomes 100, because size() divides by it.
Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, glm::vec2 pivot, float pixelsPerUnit, glm::vec4 border)
    : texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100),
      border_(border) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, glm::vec2 pivot, float pixelsPerUnit) {
  if (!texture) return nullptr;
  // The size is read before the texture is moved into the sprite on the next line.
  const Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  return std::make_shared<Sprite>(std::move(texture), whole, pivot, pixelsPerUnit);
}

Rect Sprite::localBounds() const {
  const glm::vec2 s = size();
  // A sprite of 2 x 1 units with a centred pivot gives x -1, y -0.5, width 2, height 1.
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

glm::vec2 Sprite::UvAt(glm::vec2 n) const {
  if (!texture_) return n;
  const float w = static_cast<float>(texture_->width());
  const float h = static_cast<float>(texture_->height());
  const float px = rect_.x + n.x * rect_.width;
  const float py = rect_.y + n.y * rect_.height;
  // The rect counts up from the bottom while SDL's v runs down, hence the flip. On a texture 100
  // pixels high, a rect with y 20 and height 30 has its bottom edge at v 0.8 and its top edge at
  // 0.5.
  return {px / w, 1.f - py / h};
}

glm::vec4 Sprite::outerUv() const {
  if (!texture_) return {0, 0, 1, 1};
  const float w = static_cast<float>(texture_->width());
  const float h = static_cast<float>(texture_->height());
  // Not flipped, unlike UvAt: v grows upwards here.
  return {rect_.x / w, rect_.y / h, rect_.xMax() / w, rect_.yMax() / h};
}

// The order matters to SpriteRenderer, which measures the drawn width between corners 0 and 1 and
// the height between corners 0 and 3.
std::array<SpriteCorner, 4> Sprite::Corners() const {
  const Rect b = localBounds();
  return {{{{b.x, b.y}, UvAt({0, 0})},
           {{b.xMax(), b.y}, UvAt({1, 0})},
           {{b.xMax(), b.yMax()}, UvAt({1, 1})},
           {{b.x, b.yMax()}, UvAt({0, 1})}}};
}

void SetSvgDisplayScale(float scale) {
  if (scale > 0) g_svgDisplayScale = scale;
}
float SvgDisplayScale() { return g_svgDisplayScale; }

std::shared_ptr<Texture> LoadTextureAsset(std::string_view path) { return LoadScaledTexture(path).texture; }

std::shared_ptr<Sprite> LoadSpriteAsset(std::string_view path) {
  auto& cache = SpriteCache();
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  LoadedTexture loaded = LoadScaledTexture(path);
  if (!loaded.texture) return nullptr;
  const SpriteImport import = ReadImport(path);
  const float s = loaded.scale;
  Rect rect{0, 0, static_cast<float>(loaded.texture->width()), static_cast<float>(loaded.texture->height())};
  // Sidecar pixels are those of the unscaled art, so they are multiplied to land on the same place
  // of the scaled texture.
  if (import.rect) rect = {import.rect->x * s, import.rect->y * s, import.rect->z * s, import.rect->w * s};
  // Scaling pixels per unit with the texture keeps the world size: art 100 pixels wide at scale 2
  // is 200 pixels at 200 per unit, still 1 unit.
  auto sprite = std::make_shared<Sprite>(loaded.texture, rect, import.pivot.value_or(glm::vec2(0.5f)),
                                         import.pixelsPerUnit.value_or(100.f) * s, import.border.value_or(glm::vec4(0)) * s);
  // For a path without a slash, npos + 1 wraps to 0 and the whole path is the name.
  sprite->SetName(std::string(path.substr(path.find_last_of('/') + 1)));
  cache.emplace(std::string(path), sprite);
  return sprite;
}

int UnloadUnusedPictures() {
  // Sprites first: a cached sprite holds its texture.
  const int sprites = DropUnheld(SpriteCache(), [](const std::shared_ptr<Sprite>& s) -> const auto& { return s; });
  return sprites + DropUnheld(TextureCache(), [](const LoadedTexture& t) -> const auto& { return t.texture; });
}

}  // namespace engine
