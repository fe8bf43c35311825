/*
 * Fits the neighbouring image with a round-corner material on demand, then passes the shader its
 * values through UpdateMaterial.
 */
#include "framework/widgets/ui_round_rect.h"

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/ui/image.h"
#include "framework/widgets/uv_scope.h"

engine::Image* UIRoundRect::image() {
  if (!_image) {
    engine::Image* found = GetComponent<engine::Image>();
    if (!found) return nullptr;
    // Runs before the image is cached, so later calls return early and keep this material instead
    // of replacing it.
    found->SetMaterial(engine::Material::Create(engine::shaders::kRoundRect));
    _image = found;
  }
  return _image.Get();
}

void UIRoundRect::SetSprite(std::shared_ptr<engine::Sprite> sprite) {
  if (engine::Image* img = image()) img->SetSprite(std::move(sprite));
  UpdateMaterial();
}

void UIRoundRect::UpdateMaterial() {
  engine::Image* img = image();
  if (!img || !img->material()) return;
  UvScope::Apply(*img->material(), img->sprite().get());
  img->material()->SetFloat("_RADIUSBUCE", radius);
}
