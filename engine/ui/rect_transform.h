#pragma once
// The transform of every UI object: a rectangle laid out against the parent's rectangle by anchors
// (fractions of the parent's size), a pivot (fraction of its own size), an anchored position (pivot
// offset from the anchor reference point) and a size delta (size beyond the anchors' span).
// The anchored position is what the object keeps; its local position follows from it whenever the
// parent's rectangle changes, and setting the local position writes the anchored position back.
#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/transform.h"
#include "engine/ui/rect_math.h"

namespace engine {

class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left, Right, Top, Bottom };

  glm::vec2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(glm::vec2 v);
  glm::vec2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(glm::vec2 v);
  glm::vec2 anchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(glm::vec2 v);
  glm::vec2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(glm::vec2 v);
  glm::vec2 pivot() const { return pivot_; }
  void SetPivot(glm::vec2 v);
  /// Lower-left corner relative to the lower-left anchor; setting it keeps the upper-right corner.
  glm::vec2 offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
  void SetOffsetMin(glm::vec2 v);
  /// Upper-right corner relative to the upper-right anchor; setting it keeps the lower-left corner.
  glm::vec2 offsetMax() const { return anchoredPosition_ + sizeDelta_ * (glm::vec2(1) - pivot_); }
  void SetOffsetMax(glm::vec2 v);

  /// The rectangle in local space, relative to the pivot.
  Rect rect() const;
  /// The parent's rectangle, or an empty one at the origin when the parent is no rect transform.
  Rect parentRect() const;

  /// Sets the size along one axis, keeping the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  /// Anchors to one parent edge and places the rect `inset` from it with `size` along that axis.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  /// Corners in local and world space: lower-left, upper-left, upper-right, lower-right.
  std::array<glm::vec3, 4> GetLocalCorners() const;
  std::array<glm::vec3, 4> GetWorldCorners() const;

  /// Changes whenever the size or the pivot changed (graphics and layouts rebuild on it).
  unsigned rectVersion() const { return rectVersion_; }

  /// Places the object by its anchored position; idempotent. The UI pass calls it for rects that
  /// never had a value set, so a bare RectTransform is laid out before it is drawn.
  void Relayout();
  bool laidOut() const { return laidOut_; }

 protected:
  void OnTransformChanged() override;
  void OnParentChanged() override;

 private:
  glm::vec2 AnchorReference() const;

  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 anchoredPosition_{0};
  glm::vec2 sizeDelta_{100, 100};
  glm::vec2 pivot_{0.5f};
  glm::vec2 laidSize_{-1};
  glm::vec2 laidPivot_{-1};
  unsigned rectVersion_ = 0;
  bool applying_ = false;
  bool laidOut_ = false;
};

}  // namespace engine
