/*
 * Turns touches into pointer events: Process raycasts each tracked touch, updates the data kept
 * for that finger, and calls the handlers for press, hover, drag and release. A press chooses the
 * press and drag targets, and later events go to those stored targets even when the finger is over
 * something else. The most recently enabled system is the current one; disabling it hands that
 * role back to the one enabled before it. Disabling also ends the presses, drags and hovers still
 * open.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

constexpr float kDoubleClickSeconds = 0.3f;

std::vector<EventSystem*>& Enabled() {
  static std::vector<EventSystem*> systems;
  return systems;
}

// Climbs from the first object until an ancestor also contains the second. Null means there is no
// shared ancestor, and the hover code then notifies both chains up to their tops.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
  if (!a || !b) return nullptr;
  for (Transform* t = a->transform(); t; t = t->parent()) {
    if (b->transform()->IsChildOf(t)) return t->gameObject();
  }
  return nullptr;
}

Camera* CameraOf(const RaycastResult& hit) { return hit.module ? hit.module->eventCamera() : nullptr; }

}  // namespace

Camera* PointerEventData::pressEventCamera() const { return CameraOf(pointerPressRaycast); }
Camera* PointerEventData::enterEventCamera() const { return CameraOf(pointerCurrentRaycast); }

EventSystem* EventSystem::current() { return Enabled().empty() ? nullptr : Enabled().back(); }

void EventSystem::Awake() { UiSystem::EnsureInstalled(); }

void EventSystem::OnEnable() { Enabled().push_back(this); }

void EventSystem::OnDisable() {
  // Runs before the removal, so this system is still in the list while handlers receive their
  // closing events.
  CancelPointers();
  std::erase(Enabled(), this);
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
  if (selected_.Get() == selected) return;
  BaseEventData data;
  // The deselect handler runs while the old object is still stored as selected; the select handler
  // runs once the new one is.
  ExecuteEvents::Execute<IDeselectHandler>(selected_.Get(), [&](IDeselectHandler& h) { h.OnDeselect(data); });
  selected_ = selected;
  ExecuteEvents::Execute<ISelectHandler>(selected, [&](ISelectHandler& h) { h.OnSelect(data); });
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  if (!isActiveAndEnabled()) return false;
  for (const auto& [id, p] : pointers_) {
    // An id of -1 asks about all pointers. A released pointer still counts until the next Process
    // call removes it.
    if ((pointerId == -1 || pointerId == id) && p.data.pointerCurrentRaycast.isValid()) return true;
  }
  return false;
}

void EventSystem::RaycastAll(glm::vec2 screenPoint, std::vector<RaycastResult>& results) const {
  GraphicRaycaster::RaycastAll(screenPoint, results);
}

void EventSystem::Process() {
  if (!isActiveAndEnabled()) return;
  // Released pointers are removed one call late, so the result of their last raycast can be read
  // until then.
  std::erase_if(pointers_, [](const auto& entry) { return entry.second.released; });
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch touch = Input::GetTouch(i);
    const bool pressed = touch.phase == TouchPhase::Began;
    const bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    if (!pressed && !pointers_.count(touch.fingerId)) continue;  // went down while input was off
    Pointer& pointer = pointers_[touch.fingerId];
    PointerEventData& data = pointer.data;
    data.Reset();
    data.pointerId = touch.fingerId;
    // data.position still holds the point from the previous call, so the delta has to be taken
    // before it is overwritten. A press has no earlier point and gets zero.
    data.delta = pressed ? glm::vec2(0) : touch.position - data.position;
    data.position = touch.position;
    hits_.clear();
    RaycastAll(data.position, hits_);
    // The first hit is the target; without hits the empty result stands for a finger over nothing.
    data.pointerCurrentRaycast = hits_.empty() ? RaycastResult{} : hits_.front();
    ProcessPress(data, pressed, released);
    // ProcessPress has already sent the exits for a release, and ProcessMove would enter the
    // object again.
    if (released) {
      pointer.released = true;
    } else {
      ProcessMove(data);
      ProcessDrag(data);
    }
  }
}

void EventSystem::ProcessPress(PointerEventData& data, bool pressed, bool released) {
  GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
  if (pressed) {
    data.eligibleForClick = true;
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    // Done before the down event, so an object that selects itself in OnPointerDown stays
    // selected.
    DeselectIfSelectionChanged(over);
    if (data.pointerEnter.Get() != over) HandlePointerExitAndEnter(data, over);
    GameObject* newPressed =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // An object that handles clicks but not presses must still become the press target, or the
    // release would find nothing to click.
    if (!newPressed) newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    const float now = Time::unscaledTime();
    if (newPressed && newPressed == data.lastPress.Get()) {
      data.clickCount = now - data.clickTime < kDoubleClickSeconds ? data.clickCount + 1 : 1;
    } else {
      data.clickCount = 1;
    }
    data.clickTime = now;
    data.pointerPress = newPressed;
    data.lastPress = newPressed;
    data.rawPointerPress = over;
    // The drag target is looked up separately and may be an object further up than the pressed
    // one, such as a scrolling area around a button.
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        data.pointerDrag.Get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
  }
  if (released) {
    GameObject* press = data.pointerPress.Get();
    ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // A click needs the release to lead to the same handler as the press. Pressing a button's
    // label and releasing on its icon counts, because both resolve to the button; releasing
    // outside it does not.
    if (press && data.eligibleForClick && press == ExecuteEvents::GetEventHandler<IPointerClickHandler>(over)) {
      ExecuteEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    // OnEndDrag is sent only if the drag began; a drag target chosen at the press may never have
    // passed the threshold.
    if (data.dragging) {
      ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    data.dragging = false;
    data.pointerDrag = nullptr;
    // A lifted finger hovers over nothing, so each object still hovered gets its exit.
    HandlePointerExitAndEnter(data, nullptr);
  }
}

void EventSystem::ProcessMove(PointerEventData& data) {
  HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.Get());
}

void EventSystem::ProcessDrag(PointerEventData& data) {
  GameObject* drag = data.pointerDrag.Get();
  // A resting finger sends no drag events, even in the middle of a drag.
  if (!data.IsPointerMoving() || !drag) return;
  if (!data.dragging) {
    const glm::vec2 moved = data.position - data.pressPosition;
    const float threshold = static_cast<float>(pixelDragThreshold);
    // The distance is measured from the press point and compared squared. With a threshold of 10,
    // a move of (6, 8) gives 100 and starts the drag, while (5, 8) gives 89 and waits. A handler
    // can clear useDragThreshold in OnInitializePotentialDrag, since the press sets it earlier.
    if (data.useDragThreshold && moved.x * moved.x + moved.y * moved.y < threshold * threshold) return;
    ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    data.dragging = true;
  }
  // A drag takes the pointer away from a pressed object other than the dragged one: no click.
  if (GameObject* press = data.pointerPress.Get(); press && press != drag) {
    ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
  }
  // The move that begins a drag also reaches this call, so OnBeginDrag is followed at once by an
  // OnDrag.
  ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
}

// Sends exits from the old object upwards, then enters from the new one upwards, both stopping
// below their nearest shared ancestor. Moving from child B to child C of the same parent A exits B
// and enters C, while A hears nothing.
void EventSystem::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter) {
  auto exit = [&](GameObject* go) {
    ExecuteEvents::Execute<IPointerExitHandler>(go, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
  };
  if (!newEnter || !data.pointerEnter) {
    // With no old object to climb from, or no new one to enter, the hovered list tells who is
    // still owed an exit.
    for (const Ref<GameObject>& hovered : data.hovered) exit(hovered.Get());
    data.hovered.clear();
    if (!newEnter) {
      data.pointerEnter = nullptr;
      return;
    }
  }
  if (data.pointerEnter.Get() == newEnter) return;
  GameObject* root = CommonRoot(data.pointerEnter.Get(), newEnter);
  for (Transform* t = data.pointerEnter ? data.pointerEnter->transform() : nullptr; t; t = t->parent()) {
    if (root && t == root->transform()) break;
    exit(t->gameObject());
    std::erase(data.hovered, Ref<GameObject>(t->gameObject()));
  }
  // Stored before the enter events, so handlers already see the new object in the data.
  data.pointerEnter = newEnter;
  for (Transform* t = newEnter->transform(); t && t->gameObject() != root; t = t->parent()) {
    ExecuteEvents::Execute<IPointerEnterHandler>(t->gameObject(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    data.hovered.emplace_back(t->gameObject());
  }
}

void EventSystem::DeselectIfSelectionChanged(GameObject* currentOver) {
  // Compares the nearest select handler and not the object hit, so pressing a label inside the
  // selected button keeps the selection.
  GameObject* selectable = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOver);
  if (selectable != selected_.Get()) SetSelectedGameObject(nullptr);
}

// Gives handlers the up, end-drag and exit events that match what they were sent earlier, but no
// click.
void EventSystem::CancelPointers() {
  for (auto& [id, p] : pointers_) {
    PointerEventData& data = p.data;
    ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (data.dragging) {
      ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    HandlePointerExitAndEnter(data, nullptr);
  }
  // A finger still down has no entry after this, so Process ignores it until it is lifted and
  // pressed again.
  pointers_.clear();
}

}  // namespace engine
