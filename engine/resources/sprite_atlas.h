#pragma once
// Named sprites cut from one picture. The atlas "Atlas/Shop" is the picture Atlas/Shop.png (or
// .svg) with Atlas/Shop.atlas.json beside it:
//   {"pixelsPerUnit": 100, "svgScale": 1,
//    "sprites": {"icon_coin": {"rect": [x, y, w, h], "pivot": [0.5, 0.5], "border": [l, b, r, t]}}}
// Rects and borders count in the picture's own pixels from its bottom-left corner; pivot (default
// the centre), border (default none), pixelsPerUnit (default 100) and svgScale (default 1, times
// the render module's display scale) are optional.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/result.h"

namespace engine {

class Sprite;

class SpriteAtlas {
 public:
  SpriteAtlas(std::string name, std::vector<std::pair<std::string, std::shared_ptr<Sprite>>> sprites)
      : name_(std::move(name)), sprites_(std::move(sprites)) {}

  /// Loads "Atlas/Shop" as described above; the Error names the path and what is wrong.
  static Result<std::shared_ptr<SpriteAtlas>> Load(std::string_view path);

  /// The file name without folder.
  const std::string& name() const { return name_; }
  /// The sprite of that name, or nullptr.
  std::shared_ptr<Sprite> GetSprite(std::string_view name) const;
  int spriteCount() const { return static_cast<int>(sprites_.size()); }

 private:
  std::string name_;
  std::vector<std::pair<std::string, std::shared_ptr<Sprite>>> sprites_;
};

}  // namespace engine
