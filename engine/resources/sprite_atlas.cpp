/*
 * Builds an atlas from a picture and the JSON description beside it. SpriteAtlas::Load calls
 * Build, which reads and checks the description first, then loads the picture, then cuts a Sprite
 * from the shared texture for each entry. The first failure ends the load, so an atlas comes out
 * whole or not at all. Errors gain context on the way up: ReadSprite names the bad member, Build
 * the sprite, and Load the atlas path.
 */
#include "engine/resources/sprite_atlas.h"

#include <filesystem>

#include "engine/base/json.h"
#include "engine/core/asset_paths.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

/// Exactly n numbers.
bool ReadNumbers(const Json& j, float* out, size_t n) {
  // On false, `out` may already hold some of the numbers; the callers give up on the whole sprite
  // then, so partial values are not used.
  if (!j.is_array() || j.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}

// A missing key gives the fallback, but a key that is present with null, text, zero or a negative
// number is an error instead of quietly falling back.
Result<float> PositiveNumber(const Json& description, const char* key, float fallback) {
  if (!description.contains(key)) return fallback;
  const Json& value = description[key];
  if (!value.is_number() || value.get<float>() <= 0) return Error{std::string("\"") + key + "\" must be a positive number"};
  return value.get<float>();
}

// The scale is texture pixels per pixel of the description: 1 for a .png, and for an .svg the
// factor it was drawn at.
struct AtlasPicture {
  std::shared_ptr<Texture> texture;
  float scale;
};

Result<AtlasPicture> LoadPicture(std::string_view path, const Json& description) {
  std::optional<std::string> file = AssetPaths::Resolve(path, {".png", ".svg"});
  if (!file) return Error{"no picture (.png or .svg)"};
  float scale = 1;
  // "svgScale" is looked at just for an .svg; a .png keeps scale 1.
  if (file->ends_with(".svg")) {
    Result<float> svgScale = PositiveNumber(description, "svgScale", 1);
    if (!svgScale) return Error{svgScale.ErrorText()};
    scale = *svgScale * SvgDisplayScale();
  }
  Result<std::shared_ptr<Texture>> texture = Texture::LoadFile(*file, scale);
  if (!texture) return Error{texture.ErrorText()};
  return AtlasPicture{*texture, scale};
}

// Rects and borders come in the picture's own pixels and leave in texture pixels. At scale 2 the
// rect [10, 10, 20, 20] becomes [20, 20, 40, 40] and 100 pixels per unit become 200, so the sprite
// stays 0.2 units wide however finely the picture was drawn.
Result<std::shared_ptr<Sprite>> ReadSprite(const Json& entry, const AtlasPicture& picture, float pixelsPerUnit) {
  if (!entry.is_object()) return Error{"not an object"};
  glm::vec4 rect(0);
  // rect.z is the width and rect.w the height; ReadNumbers fills the four floats starting at
  // rect.x.
  if (!entry.contains("rect") || !ReadNumbers(entry["rect"], &rect.x, 4) || rect.z <= 0 || rect.w <= 0) {
    return Error{"needs a \"rect\" [x, y, width, height] of positive size"};
  }
  const float s = picture.scale;
  const float width = static_cast<float>(picture.texture->width()) / s;
  const float height = static_cast<float>(picture.texture->height()) / s;
  // The picture's size is rounded to whole pixels at its scale: half a pixel of slack at that scale.
  const float slack = 0.5f / s;
  // A picture 31 wide at scale 1.3 should be 40.3 texture pixels and becomes 40, which divides
  // back to 30.77. A rect reaching to 31 still passes, as the slack of 0.38 raises the limit to
  // 31.15.
  if (rect.x < 0 || rect.y < 0 || rect.x + rect.z > width + slack || rect.y + rect.w > height + slack) {
    return Error{"\"rect\" lies outside the picture"};
  }
  glm::vec2 pivot(0.5f);
  if (entry.contains("pivot") && !ReadNumbers(entry["pivot"], &pivot.x, 2)) return Error{"\"pivot\" must be [x, y]"};
  glm::vec4 border(0);
  if (entry.contains("border") && !ReadNumbers(entry["border"], &border.x, 4)) {
    return Error{"\"border\" must be [left, bottom, right, top]"};
  }
  // The pivot is not scaled, being a fraction of the sprite and not a count of pixels.
  return std::make_shared<Sprite>(picture.texture, Rect{rect.x * s, rect.y * s, rect.z * s, rect.w * s}, pivot,
                                  pixelsPerUnit * s, border * s);
}

// Errors from here leave out the atlas path where it is not part of a file name; Load puts it in
// front.
Result<std::shared_ptr<SpriteAtlas>> Build(std::string_view path) {
  const std::string descriptionPath = std::string(path) + ".atlas.json";
  std::optional<std::string> file = AssetPaths::Resolve(descriptionPath);
  if (!file) return Error{"no " + descriptionPath};
  std::optional<std::string> text = AssetPaths::ReadFile(*file);
  if (!text) return Error{"cannot read " + *file};
  Result<Json> description = ParseJson(*text);
  if (!description) return Error{descriptionPath + ": " + description.ErrorText()};
  if (!description->is_object() || !description->contains("sprites") || !(*description)["sprites"].is_object()) {
    return Error{descriptionPath + " needs a \"sprites\" object"};
  }
  // Checked before the picture is loaded, so a bad value costs no texture.
  Result<float> pixelsPerUnit = PositiveNumber(*description, "pixelsPerUnit", 100);
  if (!pixelsPerUnit) return Error{pixelsPerUnit.ErrorText()};
  Result<AtlasPicture> picture = LoadPicture(path, *description);
  if (!picture) return Error{picture.ErrorText()};

  std::vector<std::pair<std::string, std::shared_ptr<Sprite>>> sprites;
  for (const auto& [name, entry] : (*description)["sprites"].items()) {
    Result<std::shared_ptr<Sprite>> sprite = ReadSprite(entry, *picture, *pixelsPerUnit);
    if (!sprite) return Error{"sprite \"" + name + "\": " + sprite.ErrorText()};
    (*sprite)->SetName(name);
    sprites.emplace_back(name, *sprite);
  }
  // "Atlas/Shop" gives the atlas name "Shop".
  return std::make_shared<SpriteAtlas>(std::filesystem::path(path).filename().string(), std::move(sprites));
}

}  // namespace

Result<std::shared_ptr<SpriteAtlas>> SpriteAtlas::Load(std::string_view path) {
  Result<std::shared_ptr<SpriteAtlas>> atlas = Build(path);
  if (!atlas) return Error{"sprite atlas \"" + std::string(path) + "\": " + atlas.ErrorText()};
  return atlas;
}

// Searches the list from the front and compares names exactly, so code that needs a sprite often
// does better to keep the handle.
std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
  for (const auto& [spriteName, sprite] : sprites_) {
    if (spriteName == name) return sprite;
  }
  return nullptr;
}

}  // namespace engine
