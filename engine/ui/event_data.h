#pragma once
// What the event system hands to handlers: the pointer's state and the objects involved.
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace engine {

class Camera;
class GameObject;
class GraphicRaycaster;

/// A graphic under the pointer, with the raycaster that found it.
struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<GraphicRaycaster> module;
  /// Position of the graphic in its canvas's drawing order (later draws above).
  int depth = 0;
  int sortingOrder = 0;
  glm::vec2 screenPosition{0};
  bool isValid() const { return static_cast<bool>(gameObject); }
};

/// What every UI event carries: whether a handler has used it.
class BaseEventData {
 public:
  virtual ~BaseEventData() = default;
  /// A handler that consumed the event.
  void Use() { used_ = true; }
  bool used() const { return used_; }
  void Reset() { used_ = false; }

 private:
  bool used_ = false;
};

/// One pointer's state as the handlers of its press, drag and release see it.
class PointerEventData : public BaseEventData {
 public:
  int pointerId = 0;
  /// Screen pixels, y up.
  glm::vec2 position{0};
  glm::vec2 delta{0};
  glm::vec2 pressPosition{0};
  Ref<GameObject> pointerEnter;
  /// The handler that took the press (or the click handler under it).
  Ref<GameObject> pointerPress;
  Ref<GameObject> lastPress;
  /// The object hit at the press, handler or not.
  Ref<GameObject> rawPointerPress;
  Ref<GameObject> pointerDrag;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  std::vector<Ref<GameObject>> hovered;
  bool eligibleForClick = false;
  int clickCount = 0;
  float clickTime = 0;
  bool dragging = false;
  bool useDragThreshold = true;
  /// The camera of the canvas hit at the press (nullptr: overlay).
  Camera* pressEventCamera() const;
  Camera* enterEventCamera() const;

  bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

}  // namespace engine
