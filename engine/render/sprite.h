#pragma once
// A sprite: a rectangle of a texture with a pivot and a pixels-per-unit scale.
//
// Files: the sprite or texture path "Art/Bottle" is assets/Art/Bottle.png or .svg (the first found,
// under assets/ then the build's generated/ folder). An optional sidecar "Art/Bottle.sprite.json"
// sets {"pivot": [x, y] (0..1, default centre), "pixelsPerUnit": 100, "rect": [x, y, w, h],
// "border": [left, bottom, right, top], "svgScale": 1}; rect and border count in the file's own
// pixels from its bottom-left corner. An SVG is rasterised at svgScale (default 1) times the display
// scale times its own size, and the sprite scales its pixels per unit with it, so it keeps its world size.
#include <array>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class Texture;

/// A point of a sprite's outline in its own units, with its texture coordinate.
struct SpriteCorner {
  glm::vec2 local{0};
  glm::vec2 uv{0};
};

/// An axis-aligned rectangle; (x, y) is its minimum corner.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  glm::vec2 center() const { return {x + width / 2, y + height / 2}; }
  bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= xMax() && p.y <= yMax(); }
  bool operator==(const Rect&) const = default;
};

class Sprite {
 public:
  /// `rect` in texture pixels from the bottom-left; `pivot` normalised within the rect.
  Sprite(std::shared_ptr<Texture> texture, Rect rect, glm::vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100,
         glm::vec4 border = glm::vec4(0));
  /// A sprite of the whole texture.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, glm::vec2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100);

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  /// The file name of a sprite loaded by path ("Art/Currency/coin" is "coin"), an atlas sprite's
  /// entry name; empty for sprites made in code until named.
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const Rect& rect() const { return rect_; }
  glm::vec2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  /// Nine-slice borders in pixels: left, bottom, right, top.
  glm::vec4 border() const { return border_; }
  /// Size in world units.
  glm::vec2 size() const { return glm::vec2(rect_.width, rect_.height) / pixelsPerUnit_; }
  /// The sprite's extent in its own units, the pivot at the origin.
  Rect localBounds() const;
  /// Texture coordinates (SDL: v down) of a point given in normalised rect coordinates (v up).
  glm::vec2 UvAt(glm::vec2 normalised) const;
  /// The rect on its texture as u-min, v-min, u-max, v-max (v up); the whole range without a texture.
  glm::vec4 outerUv() const;
  /// Bottom-left, bottom-right, top-right, top-left.
  std::array<SpriteCorner, 4> Corners() const;

 private:
  std::shared_ptr<Texture> texture_;
  Rect rect_;
  glm::vec2 pivot_;
  float pixelsPerUnit_;
  glm::vec4 border_;
  std::string name_;
};

/// Screen pixels per pixel of the art's own size (default 1). Every SVG is rasterised at its own
/// "svgScale" times this, so pictures are made at the size they are drawn rather than shrunk every
/// frame; sprite sizes in world and UI units stay the same.
void SetSvgDisplayScale(float scale);
float SvgDisplayScale();

/// Loads "Art/Name" as above; cached by path for the run; nullptr (and a logged warning) when missing.
std::shared_ptr<Texture> LoadTextureAsset(std::string_view path);
std::shared_ptr<Sprite> LoadSpriteAsset(std::string_view path);
/// Drops cached sprites and textures that nothing else holds any more, so a later load reads them
/// again; returns how many entries were dropped.
int UnloadUnusedPictures();

}  // namespace engine
