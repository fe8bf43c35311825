/*
 * Passes pointer events on to what lies under the filter. Most handlers find their target with a
 * raycast, while a release goes to the object that the press stored in m_selected. The order down,
 * up, click matters: down sets m_selected, up leaves it in place, and click compares against it
 * and then clears it. The sends share forwarding_, which keeps an event from re-entering the
 * filter.
 */
#include "framework/widgets/ui_event_filter.h"

#include <functional>
#include <vector>

#include "engine/ui/event_system.h"
#include "engine/ui/execute_events.h"

engine::GameObject* UIEventFilter::selected() const { return m_selected.Get(); }

// The first hit is taken to be the filter's own blank, so the second is the target; fewer than two
// hits, or no current event system, means no target.
engine::GameObject* UIEventFilter::Beneath(const engine::PointerEventData& data) const {
  engine::EventSystem* events = engine::EventSystem::current();
  if (!events) return nullptr;
  std::vector<engine::RaycastResult> hits;
  events->RaycastAll(data.position, hits);
  return hits.size() >= 2 ? hits[1].gameObject.Get() : nullptr;
}

template <class H, class Call>
void UIEventFilter::Send(engine::GameObject* target, Call call) {
  if (!target || forwarding_) return;
  forwarding_ = true;
  // The climb through the target's ancestors can reach the filter itself, whose handlers return
  // early while the flag is set; otherwise the event would be sent round again.
  engine::ExecuteEvents::ExecuteHierarchy<H>(target, std::function<void(H&)>(call));
  forwarding_ = false;
}

template <class H, class Call>
void UIEventFilter::Forward(engine::PointerEventData& data, Call call) {
  if (!IsFirstPointer(data.pointerId) || forwarding_) return;
  Send<H>(Beneath(data), call);
}

void UIEventFilter::OnPointerDown(engine::PointerEventData& data) {
  if (!IsFirstPointer(data.pointerId) || forwarding_) return;
  engine::GameObject* target = Beneath(data);
  Send<engine::IPointerDownHandler>(target, [&data](engine::IPointerDownHandler& h) { h.OnPointerDown(data); });
  // A press over nothing stores null, so the release that follows is not sent to an older target.
  m_selected = target;
}

void UIEventFilter::OnPointerUp(engine::PointerEventData& data) {
  if (!IsFirstPointer(data.pointerId) || forwarding_ || !m_selected) return;
  Send<engine::IPointerUpHandler>(m_selected.Get(), [&data](engine::IPointerUpHandler& h) { h.OnPointerUp(data); });
}

void UIEventFilter::OnPointerClick(engine::PointerEventData& data) {
  if (!IsFirstPointer(data.pointerId) || forwarding_) return;
  engine::GameObject* target = Beneath(data);
  // A press on one object released over another sends no click, but still ends the tracked press
  // below.
  if (target && target == m_selected.Get()) {
    Send<engine::IPointerClickHandler>(target, [&data](engine::IPointerClickHandler& h) { h.OnPointerClick(data); });
  }
  m_selected.Reset();
}

void UIEventFilter::OnPointerEnter(engine::PointerEventData& data) {
  Forward<engine::IPointerEnterHandler>(data, [&data](engine::IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void UIEventFilter::OnPointerExit(engine::PointerEventData& data) {
  Forward<engine::IPointerExitHandler>(data, [&data](engine::IPointerExitHandler& h) { h.OnPointerExit(data); });
}

void UIEventFilter::OnBeginDrag(engine::PointerEventData& data) {
  Forward<engine::IBeginDragHandler>(data, [&data](engine::IBeginDragHandler& h) { h.OnBeginDrag(data); });
}

void UIEventFilter::OnDrag(engine::PointerEventData& data) {
  Forward<engine::IDragHandler>(data, [&data](engine::IDragHandler& h) { h.OnDrag(data); });
}

void UIEventFilter::OnEndDrag(engine::PointerEventData& data) {
  Forward<engine::IEndDragHandler>(data, [&data](engine::IEndDragHandler& h) { h.OnEndDrag(data); });
}
