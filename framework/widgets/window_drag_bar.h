#pragma once
// A strip that moves a window with the finger that drags it, as a title bar does.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/rect_transform.h"

class WindowDragBar : public engine::Behaviour, public engine::IBeginDragHandler, public engine::IDragHandler {
 public:
  /// The window to move; the bar's parent when unset.
  engine::Ref<engine::RectTransform> target;

  void OnBeginDrag(engine::PointerEventData&) override {}
  void OnDrag(engine::PointerEventData& data) override;
};
