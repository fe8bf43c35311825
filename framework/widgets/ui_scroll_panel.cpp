/*
 * Slides a row of existing panels, driven by a timer and by swipes that both end in Scroll(bool).
 * It moves m_nextIndex on, places that panel beside the view, then shifts the whole row.
 */
#include "framework/widgets/ui_scroll_panel.h"

#include "framework/widgets/carousel_slide.h"

void UIScrollPanel::Start() {
  Init();
  if (PanelCount() > 1) {
    InvokeRepeating([this] { ScrollNext(); }, carousel_slide::kInterval, carousel_slide::kInterval);
  }
}

void UIScrollPanel::Scroll(bool bLeft) {
  if (PanelCount() < 2) return;
  for (const auto& panel : m_PanelArray) {
    if (!panel) return;  // a panel of the template is gone; sliding the rest would tear the row
  }
  if (!carousel_slide::AtRest(*m_PanelArray[m_nextIndex])) return;
  auto* self = dynamic_cast<engine::RectTransform*>(transform());
  if (!self) return;
  const float width = carousel_slide::Width(*self);
  const int d = carousel_slide::Direction(bLeft);
  // The added count wraps a step back from 0 to the last panel.
  m_nextIndex = (PanelCount() + m_nextIndex + d) % PanelCount();
  m_PanelArray[m_nextIndex]->SetAnchoredPosition({width * d, 0});
  // The incoming panel must already be in place, since each end value is relative: with width 400
  // and d = 1 it goes from 400 to 0, and the shown one from 0 to -400.
  for (const auto& panel : m_PanelArray) {
    Scroll(panel.Get(), panel->anchoredPosition().x - width * d, carousel_slide::kDuration);
  }
}

void UIScrollPanel::Scroll(engine::RectTransform* panel, float endValue, float duration) {
  carousel_slide::Slide(panel, endValue, duration);
}

void UIScrollPanel::OnEndDrag(engine::PointerEventData& data) {
  if (const int d = carousel_slide::SwipeDirection(data)) Scroll(d > 0);
}
