#pragma once
// A full-screen catcher (with a UIBlank on the same object) that lets only the first finger's
// pointer events through: each is re-sent to the object under the filter, a release to the object
// that took the press, and a click only when released over that same object.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/event_handlers.h"

namespace engine {
class GameObject;
}

class UIEventFilter : public engine::Behaviour,
                      public engine::IPointerClickHandler,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerEnterHandler,
                      public engine::IPointerExitHandler,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler {
 public:
  static bool IsFirstPointer(int id) { return id == 0; }
  /// The object that took the tracked press, or nullptr.
  engine::GameObject* selected() const;
  bool alreadySelecting() const { return selected() != nullptr; }

  void OnPointerClick(engine::PointerEventData& data) override;
  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;
  void OnPointerEnter(engine::PointerEventData& data) override;
  void OnPointerExit(engine::PointerEventData& data) override;
  void OnBeginDrag(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnEndDrag(engine::PointerEventData& data) override;

 private:
  /// The object under the filter's own blank at the event's position, or nullptr.
  engine::GameObject* Beneath(const engine::PointerEventData& data) const;
  template <class H, class Call>
  void Send(engine::GameObject* target, Call call);
  template <class H, class Call>
  void Forward(engine::PointerEventData& data, Call call);

  engine::Ref<engine::GameObject> m_selected;
  // A forwarded event that climbs back to the filter is not forwarded again.
  bool forwarding_ = false;
};
