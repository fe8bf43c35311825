#include "framework/widgets/custom_sprite_material.h"

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/ui/image.h"
#include "framework/widgets/uv_scope.h"

void CustomSpriteMaterial::Awake() {
  engine::Image* image = GetComponent<engine::Image>();
  if (!image) return;
  // No material of its own means the default one, whose copy is a fresh default material.
  material = image->material() ? image->material()->Clone() : engine::Material::Create();
  image->SetMaterial(material);
}

void CustomSpriteMaterial::UpdateMaterial() {
  const engine::Image* image = GetComponent<engine::Image>();
  if (!image || !material) return;
  UvScope::Apply(*material, image->sprite().get());
}
