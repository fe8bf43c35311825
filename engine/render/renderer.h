#pragma once
// Base of the components that draw into the world: sprites, lines, particles. Enabled renderers on
// active objects draw each frame through the main camera, lowest sortingOrder first; equal orders
// draw the farther one (larger z) first, then in the order they were enabled.
#include <memory>

#include "engine/core/component.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"

namespace engine {

class Renderer : public Behaviour {
 public:
  int sortingOrder = 0;

  const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
  /// Makes `material` shared again: later material() calls copy it afresh.
  void SetSharedMaterial(std::shared_ptr<Material> material);
  /// This renderer's own material: a copy of the shared one, made on first use.
  Material* material();
  /// Makes `material` this renderer's own, used as it is.
  void SetMaterial(std::shared_ptr<Material> material);

  /// Adds this renderer's triangles for the frame.
  virtual void Draw(DrawList& list, const CameraView& view) = 0;

  /// Every drawing renderer in drawing order (the backend calls it each frame).
  static void DrawAll(DrawList& list, const CameraView& view);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  /// The draw state from the material: texture choice, grey, blending, sorting order.
  DrawState StateFor(std::shared_ptr<Texture> texture) const;
  /// The material's tint, white without a material.
  Color Tint() const;

 private:
  std::shared_ptr<Material> material_;
  bool ownMaterial_ = false;
  unsigned enabledSeq_ = 0;
};

}  // namespace engine
