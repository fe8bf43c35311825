#include "framework/widgets/carousel_slide.h"

#include <cmath>

#include "engine/tween/transform_tweens.h"
#include "engine/ui/rect_transform.h"

namespace carousel_slide {

float Width(const engine::RectTransform& rect) { return rect.sizeDelta().x; }

bool AtRest(const engine::RectTransform& item) {
  // A finished tween may leave a rounding remainder of its end value.
  return std::fabs(item.anchoredPosition().x) < 0.01f;
}

void Slide(engine::RectTransform* item, float endValue, float duration) {
  engine::TweenLocalMoveX(item, endValue, duration);
}

int SwipeDirection(const engine::PointerEventData& data) {
  // A finger moving right pulls the previous item in from the left.
  if (data.delta.x > 0) return Direction(false);
  if (data.delta.x < 0) return Direction(true);
  return 0;
}

}  // namespace carousel_slide
