/*
 * Converts pointer positions into a number and mirrors that number in a fill and a handle. A press
 * or drag goes through UpdateDrag, which finds the fraction along the track, and
 * SetNormalizedValue, which maps it to the range, to Set. Set is where the value is stored, the
 * visuals are refreshed and listeners are told.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

RectTransform* Slider::fillRect() const { return fillRect_.Get(); }
RectTransform* Slider::handleRect() const { return handleRect_.Get(); }

void Slider::SetFillRect(RectTransform* rect) {
  fillRect_ = rect;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
  handleRect_ = rect;
  UpdateVisuals();
}

void Slider::SetDirection(Direction d) {
  direction_ = d;
  UpdateVisuals();
}

void Slider::SetMinValue(float v) {
  minValue_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  maxValue_ = v;
  Set(value_, true);
  // Set returns early when the value survives the new range, yet its fraction still moves: 5 in 0
  // to 10 sits at 0.5, but at 0.25 once the maximum is 20.
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
  wholeNumbers_ = on;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
  if (maxValue_ == minValue_) return 0;
  // Also holds for a minimum above the maximum: 2.5 between 10 and 0 gives -7.5 / -10 = 0.75.
  return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(t, 0.f, 1.f)); }

void Slider::Set(float v, bool notify) {
  // The two ends may be given in either order, while std::clamp needs them sorted.
  const float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers_) v = std::round(v);
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::Start() { UpdateVisuals(); }

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  const int a = axis();
  if (RectTransform* fill = fillRect_.Get()) {
    Image* image = fill->GetComponent<Image>();
    if (image && image->type() == Image::Type::Filled) {
      image->SetFillAmount(t);
    } else {
      // Only the component along the slider's axis changes. Reversed at t = 0.3, the fill spans
      // 0.7 to 1.
      glm::vec2 lo = fill->anchorMin(), hi = fill->anchorMax();
      lo[a] = reversed() ? 1 - t : 0;
      hi[a] = reversed() ? 1 : t;
      fill->SetAnchorMin(lo);
      fill->SetAnchorMax(hi);
    }
  }
  if (RectTransform* handle = handleRect_.Get()) {
    glm::vec2 lo = handle->anchorMin(), hi = handle->anchorMax();
    lo[a] = hi[a] = reversed() ? 1 - t : t;
    handle->SetAnchorMin(lo);
    handle->SetAnchorMax(hi);
  }
}

void Slider::UpdateDrag(const PointerEventData& data) {
  // The moving part's parent serves as the track, because the anchors written by UpdateVisuals are
  // fractions of that same rect.
  RectTransform* moving = handleRect_ ? handleRect_.Get() : fillRect_.Get();
  const auto* area = moving ? dynamic_cast<const RectTransform*>(moving->parent()) : nullptr;
  if (!area) area = dynamic_cast<const RectTransform*>(transform());
  if (!area) return;
  const std::optional<glm::vec2> local =
      RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, data.position, data.pressEventCamera());
  if (!local) return;
  const Rect r = area->rect();
  const int a = axis();
  const float size = RectSize(r)[a];
  if (size <= 0) return;
  // Local points are measured from the pivot, so the rect's low edge is taken off first: 100 in a
  // rect starting at -50 and 200 wide gives 0.75.
  float t = ((*local)[a] - RectMin(r)[a]) / size;
  if (reversed()) t = 1 - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (IsActive() && IsInteractable()) UpdateDrag(data);
}

void Slider::OnDrag(PointerEventData& data) {
  if (IsActive() && IsInteractable()) UpdateDrag(data);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

}  // namespace engine
