#pragma once
// What the two carousels share: the slide timing, the swipe rule and the test for a slide at rest.
#include "engine/ui/event_data.h"

namespace engine {
class RectTransform;
class Tween;
}  // namespace engine

namespace carousel_slide {

/// Seconds between two automatic slides, the first one after the same wait.
constexpr float kInterval = 5.0f;
/// Seconds one slide takes.
constexpr float kDuration = 1.0f;

/// +1 for a slide to the left (the next item comes in from the right), -1 for one to the right.
inline int Direction(bool toLeft) { return toLeft ? 1 : -1; }
/// The carousel's width: the x of its own size delta.
float Width(const engine::RectTransform& rect);
/// Whether the item stands at anchored x 0, so no slide is moving it.
bool AtRest(const engine::RectTransform& item);
/// Tweens the item's local x to `endValue` over `duration` seconds.
void Slide(engine::RectTransform* item, float endValue, float duration);
/// The slide a finished swipe asks for: 1 to the left, -1 to the right, 0 for none.
int SwipeDirection(const engine::PointerEventData& data);

}  // namespace carousel_slide
