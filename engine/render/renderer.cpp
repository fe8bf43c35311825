/*
 * Keeps the list of enabled renderers and draws them in order each frame. OnEnable and OnDisable
 * maintain the list, and DrawAll copies, sorts and draws it. Each renderer also tracks whether its
 * material is shared or its own, which decides whether material() must clone first.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

std::vector<Renderer*>& Enabled() {
  static std::vector<Renderer*> renderers;
  return renderers;
}

unsigned g_nextSeq = 1;

}  // namespace

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  material_ = std::move(material);
  ownMaterial_ = false;
}

// Clones once and then returns the same copy, so changes stay with this renderer. Without any
// material it starts from a default one, and the result is never null.
Material* Renderer::material() {
  if (!ownMaterial_) {
    material_ = material_ ? material_->Clone() : Material::Create();
    ownMaterial_ = true;
  }
  return material_.get();
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
  material_ = std::move(material);
  ownMaterial_ = material_ != nullptr;
}

void Renderer::OnEnable() {
  // Renewed on every enable, so a renderer switched off and on again draws after its equals.
  enabledSeq_ = g_nextSeq++;
  if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}
void Renderer::OnDisable() { std::erase(Enabled(), this); }
// Erasing twice is harmless, and no destroyed renderer stays in the list.
void Renderer::OnDestroy() { std::erase(Enabled(), this); }

DrawState Renderer::StateFor(std::shared_ptr<Texture> texture) const {
  DrawState state;
  // The material's texture wins over the one passed in.
  if (material_ && material_->mainTexture()) texture = material_->mainTexture();
  state.grey = material_ && material_->IsGrey();
  state.blend = material_ && material_->IsAdditive() ? BlendMode::Additive : BlendMode::Alpha;
  state.texture = std::move(texture);
  state.layer = DrawLayer::World;
  state.order = sortingOrder;
  return state;
}

Color Renderer::Tint() const { return material_ ? material_->color() : Color::White(); }

void Renderer::DrawAll(DrawList& list, const CameraView& view) {
  struct Entry {
    Renderer* renderer;
    float z;
  };
  std::vector<Entry> order;
  order.reserve(Enabled().size());
  // What is destroyed this frame is gone from the picture already (a skin swap never shows both).
  for (Renderer* r : Enabled()) {
    if (!r->IsDestroying() && !r->gameObject()->IsDestroying()) order.push_back({r, r->transform()->position().z});
  }
  std::sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) {
    if (a.renderer->sortingOrder != b.renderer->sortingOrder) return a.renderer->sortingOrder < b.renderer->sortingOrder;
    if (a.z != b.z) return a.z > b.z;
    return a.renderer->enabledSeq_ < b.renderer->enabledSeq_;
  });
  // Runs over the sorted copy, so a Draw that enables or disables a renderer does not disturb this
  // loop.
  for (const Entry& e : order) e.renderer->Draw(list, view);
}

}  // namespace engine
