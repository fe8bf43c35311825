/*
 * Folds pointer, selection and interactability flags into one visual state and fades the target
 * graphic to that state's colour. Each event handler updates its flag and then calls RefreshState,
 * which works the state out afresh instead of storing it. Update compares the effective
 * interactability with the last one seen, because a canvas group above can change it without a
 * call arriving here.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace engine {

Graphic* Selectable::targetGraphic() const { return targetGraphic_.Get(); }

void Selectable::Awake() {
  if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* g) {
  targetGraphic_ = g;
  RefreshState(true);
}

void Selectable::SetInteractable(bool on) {
  if (on == interactable_) return;
  interactable_ = on;
  // Only this object's own selection is given up; a selection held by another object stays.
  if (!on && EventSystem::current() && EventSystem::current()->currentSelectedGameObject() == gameObject()) {
    EventSystem::current()->SetSelectedGameObject(nullptr);
  }
  RefreshState(false);
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(transform()); }

// The first match wins, so the order is the priority: a press whose pointer has left the widget is
// no longer Pressed, and a selected widget under the pointer shows as Highlighted.
Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
  if (pointerInside_) return SelectionState::Highlighted;
  if (selected_) return SelectionState::Selected;
  return SelectionState::Normal;
}

void Selectable::RefreshState(bool instant) {
  // Recorded ahead of the early return, so Update does not ask for a refresh every frame when
  // there is nothing to tint.
  lastInteractable_ = IsInteractable();
  Graphic* target = targetGraphic_.Get();
  if (transition != Transition::ColorTint || !target) return;
  Color c = colors.normalColor;
  switch (currentSelectionState()) {
    case SelectionState::Normal: break;
    case SelectionState::Highlighted: c = colors.highlightedColor; break;
    case SelectionState::Pressed: c = colors.pressedColor; break;
    case SelectionState::Selected: c = colors.selectedColor; break;
    case SelectionState::Disabled: c = colors.disabledColor; break;
  }
  const Color tinted{c.r * colors.colorMultiplier, c.g * colors.colorMultiplier, c.b * colors.colorMultiplier,
                     c.a * colors.colorMultiplier};
  target->CrossFadeColor(tinted, instant ? 0.f : colors.fadeDuration, true, true);
}

void Selectable::OnEnable() { RefreshState(true); }

void Selectable::OnDisable() {
  // Cleared so that the next OnEnable does not start from a stale press, hover or selection.
  pointerDown_ = pointerInside_ = selected_ = false;
  if (Graphic* target = targetGraphic_.Get(); target && transition == Transition::ColorTint) {
    target->SetTintColor(Color::White());
  }
}

void Selectable::Update() {
  if (IsInteractable() != lastInteractable_) RefreshState(false);
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (IsInteractable() && EventSystem::current()) EventSystem::current()->SetSelectedGameObject(gameObject());
  // Set even when the widget is not interactable; Disabled outranks it in currentSelectionState.
  pointerDown_ = true;
  RefreshState(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
  pointerDown_ = false;
  RefreshState(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  RefreshState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  RefreshState(false);
}

void Selectable::OnSelect(BaseEventData&) {
  selected_ = true;
  RefreshState(false);
}

void Selectable::OnDeselect(BaseEventData&) {
  selected_ = false;
  RefreshState(false);
}

}  // namespace engine
