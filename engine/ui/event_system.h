#pragma once
// Turns the frame's touches (the mouse is finger 0) into UI events: enter and exit, down, up,
// click, the start of a drag once the pointer moves past a threshold, drag and end of drag, each
// sent to the nearest handler up the hierarchy from the topmost graphic under the pointer.
// Touch semantics: a pointer enters on its press and exits on its release. Disabling the current
// event system switches all UI input off (pressed objects get their release, nothing clicks);
// enabling it switches input back on. With multi-touch off (Input::SetMultiTouchEnabled) only one
// finger reaches the UI at a time.
#include <map>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/event_data.h"

namespace engine {

class EventSystem : public Behaviour {
 public:
  /// Pixels a pointer must move from its press before a drag begins.
  int pixelDragThreshold = 10;

  /// The most recently enabled event system that is still enabled, or nullptr.
  static EventSystem* current();

  GameObject* currentSelectedGameObject() const { return selected_.Get(); }
  /// Deselects the old object and selects the new one (either may be null).
  void SetSelectedGameObject(GameObject* selected);

  /// Whether a pointer is over a UI graphic that takes raycasts; -1 asks about any pointer.
  /// A pointer released this frame still counts until the next frame.
  bool IsPointerOverGameObject(int pointerId = -1) const;
  /// Graphics under a screen point, topmost first.
  void RaycastAll(glm::vec2 screenPoint, std::vector<RaycastResult>& results) const;

  /// Handles this frame's input (the Input phase calls it on the current event system).
  void Process();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Pointer {
    PointerEventData data;
    bool released = false;
  };
  void ProcessPress(PointerEventData& data, bool pressed, bool released);
  void ProcessMove(PointerEventData& data);
  void ProcessDrag(PointerEventData& data);
  void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter);
  void DeselectIfSelectionChanged(GameObject* currentOver);
  /// Releases every pressed object without a click and forgets all pointers.
  void CancelPointers();

  std::map<int, Pointer> pointers_;
  Ref<GameObject> selected_;
  std::vector<RaycastResult> hits_;
};

}  // namespace engine
