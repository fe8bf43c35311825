#pragma once
// A value between a minimum and a maximum, shown by a fill (a filled image's amount, or the fill
// rect's anchors) and a handle, set by pressing or dragging along its direction.
#include "engine/core/ref.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  UIEvent<float> onValueChanged;

  RectTransform* fillRect() const;
  void SetFillRect(RectTransform* rect);
  RectTransform* handleRect() const;
  void SetHandleRect(RectTransform* rect);
  Direction direction() const { return direction_; }
  void SetDirection(Direction d);
  float minValue() const { return minValue_; }
  void SetMinValue(float v);
  float maxValue() const { return maxValue_; }
  void SetMaxValue(float v);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool on);
  float value() const { return value_; }
  /// Clamps (and rounds with wholeNumbers), updates the visuals, raises onValueChanged on change.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnInitializePotentialDrag(PointerEventData& data) override;
  void Start() override;

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& data);
  int axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }
  bool reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

  Ref<RectTransform> fillRect_;
  Ref<RectTransform> handleRect_;
  Direction direction_ = Direction::LeftToRight;
  float minValue_ = 0, maxValue_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
};

}  // namespace engine
