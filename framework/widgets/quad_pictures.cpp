/*
 * Maintains a pool of child images in which the position in images_ is the picture's number. Tidy
 * drops dead references and fills an empty pool from existing children, Show grows the pool and
 * dresses one picture, and HideFrom switches off the rest. The entries are references that turn
 * null when their image is destroyed, so each use checks them.
 */
#include "framework/widgets/quad_pictures.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/rect_transform.h"
#include "framework/widgets/quad_markup.h"

namespace {

engine::Image* MakePicture(const engine::Graphic& owner) {
  engine::GameObject* object = engine::GameObject::Create("quad", owner.rectTransform());
  object->SetLayer(owner.gameObject()->layer());
  auto* rect = object->UseTransform<engine::RectTransform>();
  rect->SetLocalPosition(glm::vec3(0));
  return object->AddComponent<engine::Image>();
}

std::shared_ptr<engine::Sprite> ChooseSprite(const std::string& name, size_t index, const SpriteLoader& loader,
                                             const std::vector<std::shared_ptr<engine::Sprite>>& placeHolder) {
  // A loader has the last word: when it returns null, the placeholders are not tried.
  if (loader) return loader(name);
  // Empty placeholder slots are skipped here, but they still count for the choice by index below.
  auto named = std::find_if(placeHolder.begin(), placeHolder.end(), [&](const auto& s) { return s && s->name() == name; });
  if (named != placeHolder.end()) return *named;
  return index < placeHolder.size() ? placeHolder[index] : nullptr;
}

}  // namespace

glm::vec2 PictureSize(const engine::Image* picture) {
  const engine::RectTransform* rect = picture ? picture->rectTransform() : nullptr;
  return rect ? glm::vec2(rect->rect().width, rect->rect().height) : glm::vec2(0);
}

void QuadPictures::Tidy(const engine::Graphic& owner) {
  // Erasing closes the gaps, so the pictures behind a destroyed one move to lower numbers and may
  // need another sprite in the next Show.
  std::erase_if(images_, [](const engine::Ref<engine::Image>& image) { return !image; });
  if (!images_.empty()) return;
  for (engine::Image* image : owner.gameObject()->GetComponentsInChildren<engine::Image>()) images_.emplace_back(image);
}

void QuadPictures::Show(size_t index, const QuadTag& tag, const engine::Graphic& owner, const SpriteLoader& loader,
                        const std::vector<std::shared_ptr<engine::Sprite>>& placeHolder) {
  while (images_.size() <= index) images_.emplace_back(MakePicture(owner));
  engine::Image* picture = images_[index].Get();
  // An image destroyed since the last Tidy still occupies its slot, so nothing is shown for this
  // number until Tidy has removed it.
  if (!picture) return;
  // The lookup is skipped while the name matches. A picture left without a sprite, or with a
  // placeholder of another name, is looked up again on each call.
  if (!picture->sprite() || picture->sprite()->name() != tag.name) {
    std::shared_ptr<engine::Sprite> sprite = ChooseSprite(tag.name, index, loader, placeHolder);
    if (!sprite) engine::Log::Error("inline picture: no sprite \"" + tag.name + "\"");
    picture->SetSprite(std::move(sprite));
  }
  glm::vec2 size(tag.width);
  // The width check keeps the division from dividing by zero. A tag width of 20 with a 40 by 60
  // sprite gives a height of 20 * 60 / 40 = 30.
  if (const auto& sprite = picture->sprite(); sprite && sprite->rect().width > 0) {
    size.y = tag.width * sprite->rect().height / sprite->rect().width;
  }
  engine::RectTransform* rect = picture->rectTransform();
  if (!rect) return;
  rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size.x);
  rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size.y);
  // Undoes an earlier HideFrom when a pooled picture is needed again.
  picture->SetEnabled(true);
}

void QuadPictures::HideFrom(size_t count) {
  for (size_t i = count; i < images_.size(); ++i) {
    if (engine::Image* picture = images_[i].Get()) picture->SetEnabled(false);
  }
}

void QuadPictures::Release() {
  for (const engine::Ref<engine::Image>& image : images_) {
    if (image) image->SetSprite(nullptr);
  }
  // Only the references go; the child objects stay, and a later Tidy can take the active ones back
  // into the pool.
  images_.clear();
}
