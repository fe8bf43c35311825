#pragma once
// A drawable UI element. Its mesh is built in local space through a VertexHelper whenever its
// vertices are marked dirty or its rectangle changes; mesh-effect components on the same object
// then change that mesh (IMeshModifier). Drawing multiplies the vertex colours by the tint that
// transitions cross-fade and by the alpha of every CanvasGroup above.
#include <memory>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/ui/vertex_helper.h"

namespace engine {

class Canvas;
class Camera;
class Material;
class RectTransform;
class Texture;

/// A component that changes the mesh of the graphic on its object after the graphic built it.
class IMeshModifier {
 public:
  virtual ~IMeshModifier() = default;
  virtual void ModifyMesh(VertexHelper& vh) = 0;
};

class Graphic : public Behaviour {
 public:
  const Color& color() const { return color_; }
  void SetColor(const Color& c);
  /// nullptr draws with the default UI material.
  const std::shared_ptr<Material>& material() const { return material_; }
  void SetMaterial(std::shared_ptr<Material> m);
  /// Whether pointer raycasts can hit this graphic.
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  /// The nearest enabled canvas above (or on) this object.
  Canvas* canvas() const;
  /// The UI pass tells each graphic its canvas, so lookups during the pass need no walk.
  void CacheCanvas(Canvas* canvas, int frame) {
    cachedCanvas_ = canvas;
    cachedFrame_ = frame;
  }
  /// The texture drawn; nullptr draws vertex colours only.
  virtual std::shared_ptr<Texture> mainTexture() const { return nullptr; }

  /// Asks for a new mesh at the next UI pass; subclasses may hook it (call the base).
  virtual void SetVerticesDirty() { verticesDirty_ = true; }
  bool verticesDirty() const { return verticesDirty_; }

  /// Builds the mesh now when it is dirty or the rectangle changed; the UI pass calls it each frame.
  void Rebuild();
  /// The mesh of the last build, in local space.
  const UIMesh& mesh() const { return mesh_; }
  /// False when every vertex of the mesh is fully transparent (a hit area that draws nothing).
  bool meshVisible() const { return meshVisible_; }

  /// The multiplier transitions fade (white when none).
  const Color& tintColor() const { return tint_; }
  void SetTintColor(const Color& c) { tint_ = c; fade_.active = false; }
  /// Fades the tint to `target` over `duration` seconds; without useAlpha the alpha stays.
  void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha);
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  /// Advances a running fade (the UI pass calls it each frame).
  void StepFade(float deltaTime, float unscaledDeltaTime);

  /// Whether a screen point hits this graphic: inside its rectangle and passing every raycast
  /// filter above it (masks, canvas groups that block nothing).
  virtual bool Raycast(glm::vec2 screenPoint, const Camera* eventCamera) const;

  /// Enabled and on an active object.
  bool IsActive() const { return isActiveAndEnabled(); }

  void OnEnable() override;

 protected:
  /// Fills the helper with the mesh; the default is the rectangle in the graphic's colour.
  virtual void OnPopulateMesh(VertexHelper& vh);
  /// True when something the mesh depends on changed without a dirty mark (font atlas, scale).
  virtual bool MeshOutdated() const { return false; }

 private:
  struct Fade {
    bool active = false;
    bool unscaled = false;
    Color from, to;
    float duration = 0, elapsed = 0;
  };

  Color color_ = Color::White();
  std::shared_ptr<Material> material_;
  Color tint_ = Color::White();
  Fade fade_;
  bool verticesDirty_ = true;
  unsigned builtRectVersion_ = ~0u;
  UIMesh mesh_;
  bool meshVisible_ = false;
  Canvas* cachedCanvas_ = nullptr;
  int cachedFrame_ = -1;
};

/// A graphic that masks (Mask, RectMask2D) above it can clip.
class MaskableGraphic : public Graphic {
 public:
  bool maskable = true;
};

}  // namespace engine
