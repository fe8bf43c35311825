/*
 * Scrolls a content rectangle inside a viewport by dragging, then lets it coast or spring back
 * once released. Limits are worked out in the viewport's local space from two cached boxes, which
 * are refreshed before each decision because layout can move either rectangle. Drag events place
 * the content relative to where the press began, while the late update measures the drag speed,
 * applies inertia or elasticity, and reports changes to listeners. Both paths move the content
 * through one function that respects the enabled axes.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {
namespace {

/// Eases `current` towards `target` like a critically damped spring taking about smoothTime.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps the division below finite when the elasticity is zero.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // True when the step has passed the target, from either side. The value then lands exactly on it
  // and stops, so the spring does not swing.
  if ((target - current > 0) == (output > target)) {
    output = target;
    velocity = dt > 0 ? (output - target) / dt : 0;
  }
  return output;
}

/// How far content pulled `overStretch` beyond the edge shows: less and less the further it goes.
float RubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0) return 0;
  const float sign = overStretch < 0 ? -1.f : 1.f;
  // With a view of 100 and a pull of 100 this gives about 35.5. The result approaches the view
  // size but does not reach it.
  return (1 - 1 / (std::abs(overStretch) * 0.55f / viewSize + 1)) * viewSize * sign;
}

}  // namespace

RectTransform* ScrollRect::content() const { return content_.Get(); }

RectTransform* ScrollRect::viewport() const {
  if (viewport_) return viewport_.Get();
  // Null if the object has a plain transform, which callers treat as having no view.
  return dynamic_cast<RectTransform*>(transform());
}

bool ScrollRect::LocalCursor(const PointerEventData& data, glm::vec2 screenPoint, glm::vec2& out) const {
  const RectTransform* view = viewport();
  if (!view) return false;
  const std::optional<glm::vec2> local =
      RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, screenPoint, data.pressEventCamera());
  if (!local) return false;
  out = *local;
  return true;
}

void ScrollRect::UpdateBounds() {
  const RectTransform* view = viewport();
  const RectTransform* c = content_.Get();
  if (!view) return;
  const Rect vr = view->rect();
  viewBounds_ = {RectMin(vr), RectMax(vr)};
  if (!c) {
    contentBounds_ = {};
    return;
  }
  // The content's corners seen from the viewport.
  glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (const glm::vec3& corner : c->GetWorldCorners()) {
    const glm::vec2 p(view->InverseTransformPoint(corner));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // Content smaller than the view behaves as if it filled it, placed by its pivot.
  glm::vec2 size = hi - lo, centre = (lo + hi) * 0.5f;
  const glm::vec2 excess = viewBounds_.size() - size;
  for (int axis = 0; axis < 2; ++axis) {
    if (excess[axis] > 0) {
      // Padding goes to the side away from the pivot. With a view of 0 to 100, content from 40 to
      // 100 and a pivot of 1, the centre moves from 70 to 50, and the box becomes 0 to 100 with
      // its top unmoved.
      centre[axis] -= excess[axis] * (c->pivot()[axis] - 0.5f);
      size[axis] = viewBounds_.size()[axis];
    }
  }
  contentBounds_ = {centre - size * 0.5f, centre + size * 0.5f};
}

// Returns the correction that closes a gap at an edge after moving by delta. With a view of 0 to
// 100 and content from 10 to 210 it is -10. Small gaps are ignored as rounding.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
  glm::vec2 offset(0);
  if (movementType == MovementType::Unrestricted) return offset;
  const glm::vec2 lo = contentBounds_.min + delta, hi = contentBounds_.max + delta;
  if (horizontal) {
    const float minOffset = viewBounds_.min.x - lo.x, maxOffset = viewBounds_.max.x - hi.x;
    if (minOffset < -0.001f) offset.x = minOffset;
    else if (maxOffset > 0.001f) offset.x = maxOffset;
  }
  if (vertical) {
    const float minOffset = viewBounds_.min.y - lo.y, maxOffset = viewBounds_.max.y - hi.y;
    if (maxOffset > 0.001f) offset.y = maxOffset;
    else if (minOffset < -0.001f) offset.y = minOffset;
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(glm::vec2 position) {
  RectTransform* c = content_.Get();
  if (!c) return;
  const glm::vec2 current = c->anchoredPosition();
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (position != current) {
    c->SetAnchoredPosition(position);
    UpdateBounds();
  }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {0, 0}; }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  if (!isActiveAndEnabled() || !content_) return;
  UpdateBounds();
  // From the press point, so the content stays under the finger once the drag threshold is passed.
  if (!LocalCursor(data, data.pressPosition, pointerStart_)) return;
  contentStart_ = content_->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  if (!dragging_ || !isActiveAndEnabled() || !content_) return;
  glm::vec2 cursor;
  if (!LocalCursor(data, data.position, cursor)) return;
  UpdateBounds();
  // Measured from the start of the drag, not from the last event, so errors do not add up.
  glm::vec2 position = contentStart_ + (cursor - pointerStart_);
  const glm::vec2 offset = CalculateOffset(position - content_->anchoredPosition());
  position += offset;
  if (movementType == MovementType::Elastic) {
    // The offset has already put the content at its edge; this gives back part of the pull. An
    // offset of -100 in a view of 100 leaves it about 35.5 past the edge.
    if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {0, 0};
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content_.Get();
  if (!c) return;
  const float dt = Time::unscaledDeltaTime();
  UpdateBounds();
  const glm::vec2 offset = CalculateOffset({0, 0});
  if (!dragging_ && dt > 0 && (offset != glm::vec2(0) || velocity_ != glm::vec2(0))) {
    glm::vec2 position = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      if (movementType == MovementType::Elastic && offset[axis] != 0) {
        float speed = velocity_[axis];
        position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
        velocity_[axis] = std::abs(speed) < 1 ? 0 : speed;
      } else if (inertia) {
        // The rate is the share of speed kept per second, so coasting does not depend on the frame
        // rate: at 0.25, half a second keeps half.
        velocity_[axis] *= std::pow(decelerationRate, dt);
        if (std::abs(velocity_[axis]) < 1) velocity_[axis] = 0;
        position[axis] += velocity_[axis] * dt;
      } else {
        velocity_[axis] = 0;
      }
    }
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia && dt > 0) {
    const glm::vec2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
    // Blends towards the measured speed, by a fifth at a step of 0.02 seconds, so one uneven frame
    // does not decide the throw.
    velocity_ += (newVelocity - velocity_) * std::min(1.f, dt * 10);
  }
  const bool moved = c->anchoredPosition() != prevPosition_ || viewBounds_.min != prevViewBounds_.min ||
                     viewBounds_.max != prevViewBounds_.max || contentBounds_.min != prevContentBounds_.min ||
                     contentBounds_.max != prevContentBounds_.max;
  if (moved) {
    // The state is stored after listeners run, so a scroll position set by a listener is not
    // reported again in the next frame.
    onValueChanged.Invoke(normalizedPosition());
    prevPosition_ = c->anchoredPosition();
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
  }
}

glm::vec2 ScrollRect::normalizedPosition() {
  UpdateBounds();
  glm::vec2 result(0);
  for (int axis = 0; axis < 2; ++axis) {
    const float span = contentBounds_.size()[axis] - viewBounds_.size()[axis];
    if (span <= 0) {
      result[axis] = viewBounds_.min[axis] > contentBounds_.min[axis] ? 1.f : 0.f;
    } else {
      // With a view of 0 to 100 and content from -50 to 150, the span is 100 and the result 0.5.
      result[axis] = (viewBounds_.min[axis] - contentBounds_.min[axis]) / span;
    }
  }
  return result;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
  RectTransform* c = content_.Get();
  if (!c) return;
  UpdateBounds();
  glm::vec2 anchored = c->anchoredPosition();
  for (int axis = 0; axis < 2; ++axis) {
    const float span = contentBounds_.size()[axis] - viewBounds_.size()[axis];
    const float wantedMin = viewBounds_.min[axis] - position[axis] * span;
    anchored[axis] += wantedMin - contentBounds_.min[axis];
  }
  const bool keepH = horizontal, keepV = vertical;
  // Both axes are opened for the call, since the move would otherwise be dropped on a disabled
  // one.
  horizontal = vertical = true;
  SetContentAnchoredPosition(anchored);
  horizontal = keepH;
  vertical = keepV;
  velocity_ = {0, 0};
}

}  // namespace engine
