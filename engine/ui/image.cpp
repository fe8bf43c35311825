/*
 * Builds the mesh for a sprite, or for a plain coloured rect when there is none, and reports the
 * sprite's preferred size to layout. The setters store a property and mark the vertices dirty;
 * OnPopulateMesh later picks the simple, sliced or filled builder from that state. The simple and
 * filled builders work in DrawingRect, which may be narrowed to the sprite's aspect, whereas the
 * sliced one uses the full rect. Positions are in canvas units and borders start out in sprite
 * pixels, with pixelsPerUnit converting between them.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/image_fill.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

constexpr float kReferencePixelsPerUnit = 100;

/// Texture coordinates (v up) of the sprite's rect: lower-left and upper-right.
void OuterUv(const Sprite* sprite, glm::vec2& lo, glm::vec2& hi) {
  const glm::vec4 uv = sprite ? sprite->outerUv() : glm::vec4(0, 0, 1, 1);
  lo = {uv.x, uv.y};
  hi = {uv.z, uv.w};
}

// Maps a point to texture coordinates by its relative place in the rect. An axis without extent
// uses the lower coordinate rather than dividing by zero.
glm::vec2 UvAt(glm::vec2 p, const Rect& r, glm::vec2 uvLo, glm::vec2 uvHi) {
  const glm::vec2 t((r.width > 0 ? (p.x - r.x) / r.width : 0), (r.height > 0 ? (p.y - r.y) / r.height : 0));
  return uvLo + (uvHi - uvLo) * t;
}

}  // namespace

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
  if (sprite == sprite_) return;
  sprite_ = std::move(sprite);
  SetVerticesDirty();
}

void Image::SetType(Type type) {
  type_ = type;
  SetVerticesDirty();
}

void Image::SetPreserveAspect(bool on) {
  preserveAspect_ = on;
  SetVerticesDirty();
}

void Image::SetFillCenter(bool on) {
  fillCenter_ = on;
  SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod method) {
  fillMethod_ = method;
  SetVerticesDirty();
}

void Image::SetFillOrigin(int origin) {
  fillOrigin_ = origin;
  SetVerticesDirty();
}

// Clamping comes before the comparison, so passing 1.5 to an image that is already full causes no
// rebuild.
void Image::SetFillAmount(float amount) {
  amount = std::clamp(amount, 0.f, 1.f);
  if (amount == fillAmount_) return;
  fillAmount_ = amount;
  SetVerticesDirty();
}

void Image::SetFillClockwise(bool on) {
  fillClockwise_ = on;
  SetVerticesDirty();
}

// A sprite with 200 pixels per unit gives 2, so 64 pixels take 32 canvas units. A missing sprite
// or a non-positive value gives 1, which keeps the result usable as a divisor.
float Image::pixelsPerUnit() const {
  return sprite_ && sprite_->pixelsPerUnit() > 0 ? sprite_->pixelsPerUnit() / kReferencePixelsPerUnit : 1.f;
}

std::shared_ptr<Texture> Image::mainTexture() const { return sprite_ ? sprite_->texture() : nullptr; }

// A sliced image asks only for its left and right borders, the width at which the corners meet
// without being squeezed and the middle vanishes.
float Image::preferredWidth() const {
  if (!sprite_) return 0;
  if (type_ == Type::Sliced) return (sprite_->border().x + sprite_->border().z) / pixelsPerUnit();
  return sprite_->rect().width / pixelsPerUnit();
}

float Image::preferredHeight() const {
  if (!sprite_) return 0;
  if (type_ == Type::Sliced) return (sprite_->border().y + sprite_->border().w) / pixelsPerUnit();
  return sprite_->rect().height / pixelsPerUnit();
}

// Shrinks the side that is too long and shares the freed space out by the pivot. A square sprite
// in a 200 by 100 rect becomes 100 wide, and with pivot 0.5 its left edge moves by 50.
Rect Image::DrawingRect() const {
  const RectTransform* rt = rectTransform();
  Rect r = rt ? rt->rect() : Rect{};
  if (!preserveAspect_ || !sprite_ || sprite_->rect().height <= 0 || r.height <= 0) return r;
  const float spriteRatio = sprite_->rect().width / sprite_->rect().height;
  const glm::vec2 pivot = rt->pivot();
  if (r.width / r.height > spriteRatio) {
    const float old = r.width;
    r.width = r.height * spriteRatio;
    r.x += (old - r.width) * pivot.x;
  } else {
    const float old = r.height;
    r.height = r.width / spriteRatio;
    r.y += (old - r.height) * pivot.y;
  }
  return r;
}

void Image::OnPopulateMesh(VertexHelper& vh) {
  if (type_ == Type::Filled) return PopulateFilled(vh);
  // Without a sprite or borders there is nothing to slice, so the image is drawn as simple and
  // then also follows preserveAspect.
  if (type_ == Type::Sliced && sprite_ && sprite_->border() != glm::vec4(0)) return PopulateSliced(vh);
  PopulateSimple(vh);
}

void Image::PopulateSimple(VertexHelper& vh) const {
  const Rect r = DrawingRect();
  glm::vec2 uvLo, uvHi;
  OuterUv(sprite_.get(), uvLo, uvHi);
  vh.AddRect(RectMin(r), RectMax(r), uvLo, uvHi, Color32::From(color()));
}

void Image::PopulateSliced(VertexHelper& vh) const {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  const Rect r = rt->rect();
  glm::vec2 uvLo, uvHi;
  OuterUv(sprite_.get(), uvLo, uvHi);
  const glm::vec4 borderPx = sprite_->border();  // left, bottom, right, top
  // Two versions of the borders are needed: canvas units for vertex positions and the original
  // pixels for texture coordinates.
  glm::vec4 border = borderPx / pixelsPerUnit();
  // Borders wider than the rect shrink together so the corners still meet.
  for (int axis = 0; axis < 2; ++axis) {
    const float combined = border[axis] + border[axis + 2];
    const float size = axis == 0 ? r.width : r.height;
    if (combined > size && combined > 0) {
      // The sum was taken before either side changes, so both shrink by the same factor: borders
      // of 30 and 30 in a width of 40 become 20 and 20.
      border[axis] *= size / combined;
      border[axis + 2] *= size / combined;
    }
  }
  const float tw = static_cast<float>(sprite_->texture() ? sprite_->texture()->width() : 1);
  const float th = static_cast<float>(sprite_->texture() ? sprite_->texture()->height() : 1);
  const float xs[4] = {r.x, r.x + border.x, r.xMax() - border.z, r.xMax()};
  const float ys[4] = {r.y, r.y + border.y, r.yMax() - border.w, r.yMax()};
  // Uses the unscaled pixel borders, so corners that had to shrink show their whole artwork,
  // squeezed rather than cropped.
  const float us[4] = {uvLo.x, uvLo.x + borderPx.x / tw, uvHi.x - borderPx.z / tw, uvHi.x};
  const float vs[4] = {uvLo.y, uvLo.y + borderPx.y / th, uvHi.y - borderPx.w / th, uvHi.y};
  const Color32 c = Color32::From(color());
  for (int x = 0; x < 3; ++x) {
    for (int y = 0; y < 3; ++y) {
      if (!fillCenter_ && x == 1 && y == 1) continue;
      // Skips cells without area, such as the left column when the left border is 0 or the middle
      // when the borders use up the rect.
      if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;
      vh.AddRect({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]}, c);
    }
  }
}

void Image::PopulateFilled(VertexHelper& vh) const {
  const Rect r = DrawingRect();
  glm::vec2 uvLo, uvHi;
  OuterUv(sprite_.get(), uvLo, uvHi);
  const Color32 c = Color32::From(color());
  for (const Polygon2& poly : FilledPolygons(r, fillMethod_, fillOrigin_, fillAmount_, fillClockwise_)) {
    // Each polygon is drawn as a fan around its first vertex, so indices count from the vertices
    // already present. Five points give three triangles. The fan is correct only for convex
    // polygons.
    const int start = vh.currentVertCount();
    // Texture coordinates come from the position in the full rect, so a partial fill reveals part
    // of the sprite instead of squeezing it.
    for (const glm::vec2& p : poly) vh.AddVert({p.x, p.y, 0}, c, UvAt(p, r, uvLo, uvHi));
    for (int i = 1; i + 1 < static_cast<int>(poly.size()); ++i) vh.AddTriangle(start, start + i, start + i + 1);
  }
}

}  // namespace engine
