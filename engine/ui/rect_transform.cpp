/*
 * Turns anchors, pivot, anchored position and size delta into a local position and a rectangle.
 * Each setter stores its value and calls Relayout, which moves the object and passes on to the
 * children only when size or pivot changed. A local position set from elsewhere flows the other
 * way, back into the anchored position.
 */
#include "engine/ui/rect_transform.h"

namespace engine {

void RectTransform::SetAnchorMin(glm::vec2 v) {
  anchorMin_ = v;
  Relayout();
}

void RectTransform::SetAnchorMax(glm::vec2 v) {
  anchorMax_ = v;
  Relayout();
}

void RectTransform::SetAnchoredPosition(glm::vec2 v) {
  anchoredPosition_ = v;
  Relayout();
}

void RectTransform::SetSizeDelta(glm::vec2 v) {
  sizeDelta_ = v;
  Relayout();
}

void RectTransform::SetPivot(glm::vec2 v) {
  pivot_ = v;
  Relayout();
}

void RectTransform::SetOffsetMin(glm::vec2 v) {
  // With pivot 0.5, size delta 100 and anchored position 0, the offset is -50. Setting -30 shifts
  // by 20: the size delta becomes 80 and the position 10, so the upper corner stays at 10 + 40 =
  // 50.
  const glm::vec2 shift = v - offsetMin();
  sizeDelta_ -= shift;
  anchoredPosition_ += shift * (glm::vec2(1) - pivot_);
  Relayout();
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
  const glm::vec2 shift = v - offsetMax();
  sizeDelta_ += shift;
  anchoredPosition_ += shift * pivot_;
  Relayout();
}

Rect RectTransform::parentRect() const {
  if (const auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
  return {};
}

Rect RectTransform::rect() const {
  // A parent 400 wide with anchors 0 and 1 and a size delta of -20 gives a width of 380; pivot 0.5
  // then puts the left side at -190.
  const glm::vec2 size = RectSize(parentRect()) * (anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = static_cast<int>(axis);
  // Solves the size formula of rect() for the size delta, so stretched anchors still end up at the
  // requested size.
  sizeDelta_[i] = size - RectSize(parentRect())[i] * (anchorMax_[i] - anchorMin_[i]);
  Relayout();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
  const float anchor = fromEnd ? 1.f : 0.f;
  anchorMin_[axis] = anchor;
  anchorMax_[axis] = anchor;
  sizeDelta_[axis] = size;
  anchoredPosition_[axis] = fromEnd ? -inset - size * (1 - pivot_[axis]) : inset + size * pivot_[axis];
  Relayout();
}

std::array<glm::vec3, 4> RectTransform::GetLocalCorners() const {
  const Rect r = rect();
  return {glm::vec3(r.x, r.y, 0), glm::vec3(r.x, r.yMax(), 0), glm::vec3(r.xMax(), r.yMax(), 0), glm::vec3(r.xMax(), r.y, 0)};
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
  std::array<glm::vec3, 4> corners = GetLocalCorners();
  for (glm::vec3& c : corners) c = TransformPoint(c);
  return corners;
}

glm::vec2 RectTransform::AnchorReference() const {
  const Rect p = parentRect();
  // The pivot picks the point between the two anchors: a parent spanning -200 to 200 with anchors
  // 0.25 and 0.75 and pivot 0 gives -100.
  return RectMin(p) + RectSize(p) * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

void RectTransform::Relayout() {
  laidOut_ = true;
  const glm::vec3 current = localPosition();
  const glm::vec3 wanted(AnchorReference() + anchoredPosition_, current.z);
  if (wanted != current) {
    // Keeps OnTransformChanged from writing the anchored position back while it is being applied.
    applying_ = true;
    SetLocalPosition(wanted);
    applying_ = false;
  }
  const glm::vec2 size = RectSize(rect());
  // A mere move stops here, as children are placed relative to this rect and follow it anyway.
  if (size == laidSize_ && pivot_ == laidPivot_) return;
  laidSize_ = size;
  laidPivot_ = pivot_;
  ++rectVersion_;
  // Children hang on this rect's corners: they move with its size and pivot.
  for (Transform* child : children()) {
    if (auto* rt = dynamic_cast<RectTransform*>(child)) rt->Relayout();
  }
}

void RectTransform::OnTransformChanged() {
  if (applying_) return;
  // The local position was set from outside (or the parent changed with the world position kept):
  // the anchored position follows it.
  anchoredPosition_ = glm::vec2(localPosition()) - AnchorReference();
}

void RectTransform::OnParentChanged() { Relayout(); }

}  // namespace engine
