#pragma once
// Draws a sprite in its rect: stretched (simple, optionally keeping the sprite's aspect), nine-
// sliced by the sprite's borders, or filled to a fraction horizontally, vertically or radially
// from a chosen origin. Without a sprite it draws its colour. As a layout element it reports the
// sprite's size (its borders' size when sliced).
#include <memory>

#include "engine/ui/graphic.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/rect_math.h"

namespace engine {

class Sprite;

class Image : public MaskableGraphic, public ILayoutElement {
 public:
  enum class Type { Simple = 0, Sliced = 1, Filled = 2 };
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
  /// Fill origins: Horizontal left 0 / right 1; Vertical bottom 0 / top 1; Radial90 bottom-left 0,
  /// top-left 1, top-right 2, bottom-right 3; Radial180 bottom 0, left 1, top 2, right 3;
  /// Radial360 bottom 0, right 1, top 2, left 3.

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite);
  Type type() const { return type_; }
  void SetType(Type type);
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool on);
  bool fillCenter() const { return fillCenter_; }
  void SetFillCenter(bool on);
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method);
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin);
  /// 0..1; values outside are clamped.
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool on);

  /// Sprite pixels per canvas unit: the sprite's pixels per unit over the canvas reference of 100.
  float pixelsPerUnit() const;

  std::shared_ptr<Texture> mainTexture() const override;
  float preferredWidth() const override;
  float preferredHeight() const override;
  float minWidth() const override { return 0; }
  float minHeight() const override { return 0; }

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  void PopulateSimple(VertexHelper& vh) const;
  void PopulateSliced(VertexHelper& vh) const;
  void PopulateFilled(VertexHelper& vh) const;
  Rect DrawingRect() const;

  std::shared_ptr<Sprite> sprite_;
  Type type_ = Type::Simple;
  bool preserveAspect_ = false;
  bool fillCenter_ = true;
  FillMethod fillMethod_ = FillMethod::Radial360;
  int fillOrigin_ = 0;
  float fillAmount_ = 1;
  bool fillClockwise_ = true;
};

}  // namespace engine
