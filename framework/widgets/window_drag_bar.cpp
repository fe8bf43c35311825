#include "framework/widgets/window_drag_bar.h"

#include "engine/ui/canvas.h"

void WindowDragBar::OnDrag(engine::PointerEventData& data) {
  auto* moved = target ? target.Get() : dynamic_cast<engine::RectTransform*>(transform()->parent());
  if (!moved) return;
  // Pointer deltas are screen pixels; the window moves in its canvas's units.
  const engine::Canvas* canvas = moved->gameObject()->GetComponentInParent<engine::Canvas>();
  const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
  moved->SetAnchoredPosition(moved->anchoredPosition() + data.delta / scale);
}
