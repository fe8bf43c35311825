#pragma once
// A panel carousel: a row of panels that slides one panel's width sideways every 5 seconds and on a
// swipe, wrapping round. A scroll asked for while a slide runs is dropped.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/rect_transform.h"

/// A carousel of panels (see the file's head).
class UIScrollPanel : public engine::Behaviour,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler {
 public:
  std::vector<engine::Ref<engine::RectTransform>> m_PanelArray;
  bool ScrollToLeft = true;
  /// The panel shown now.
  int m_nextIndex = 0;

  void Init() { m_nextIndex = 0; }
  void ScrollNext() { Scroll(ScrollToLeft); }
  void Scroll(bool bLeft);
  void Scroll(engine::RectTransform* panel, float endValue, float duration);

  void Start() override;
  void OnBeginDrag(engine::PointerEventData&) override {}
  void OnDrag(engine::PointerEventData&) override {}
  void OnEndDrag(engine::PointerEventData& data) override;

 private:
  int PanelCount() const { return static_cast<int>(m_PanelArray.size()); }
};
