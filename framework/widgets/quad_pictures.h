#pragma once
// The pictures of an inline-picture text: child images re-used by number, one per quad tag. Each
// keeps its sprite while its tag names the same sprite; surplus pictures are disabled, not destroyed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/ref.h"
#include "engine/ui/image.h"

namespace engine {
class Graphic;
class Sprite;
}  // namespace engine
struct QuadTag;

/// Finds a sprite by the name a tag gives.
using SpriteLoader = std::function<std::shared_ptr<engine::Sprite>(const std::string& name)>;

/// The size of a picture's rectangle; zero for none.
glm::vec2 PictureSize(const engine::Image* picture);

/// The child images of an inline-picture text, one per quad tag, reused by number.
class QuadPictures {
 public:
  /// Forgets destroyed pictures; an empty pool takes the active child images of `owner`.
  void Tidy(const engine::Graphic& owner);
  /// Picture `index` (made under `owner` when the pool is short) showing the tag's sprite at the
  /// tag's width, its height keeping the sprite's aspect (square without a sprite), enabled.
  /// The sprite comes from `loader` when set, else `placeHolder` by name, else by index.
  void Show(size_t index, const QuadTag& tag, const engine::Graphic& owner, const SpriteLoader& loader,
            const std::vector<std::shared_ptr<engine::Sprite>>& placeHolder);
  /// Disables every picture numbered `count` or above.
  void HideFrom(size_t count);
  /// Takes the sprites off every picture still alive and forgets them all.
  void Release();

  size_t size() const { return images_.size(); }
  /// Picture `index`, or nullptr once destroyed or beyond the pool.
  engine::Image* at(size_t index) const { return index < images_.size() ? images_[index].Get() : nullptr; }

 private:
  std::vector<engine::Ref<engine::Image>> images_;
};
