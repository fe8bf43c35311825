/*
 * Keeps a toggle's on/off state in step with its graphic and its group. Both setters, and so
 * clicks too, go through Set, which stores the state, has the group switch the others off, tints
 * the graphic and raises the event last. SetGroup and Start register the toggle with its group,
 * and OnDestroy takes it out again.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/graphic.h"
#include "engine/ui/toggle_group.h"

namespace engine {

Graphic* Toggle::graphic() const { return graphic_.Get(); }
ToggleGroup* Toggle::group() const { return group_.Get(); }

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::SetGraphic(Graphic* g) {
  graphic_ = g;
  ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(this);
  group_ = group;
  if (group) {
    group->RegisterToggle(this);
    // Passing false switches the others off silently when a toggle that is already on joins.
    if (isOn_) group->NotifyToggleOn(this, false);
  }
}

void Toggle::Start() {
  // A group set from a template registers once the toggle runs.
  if (ToggleGroup* g = group_.Get()) {
    g->RegisterToggle(this);
    if (isOn_) g->NotifyToggleOn(this, false);
  }
  ShowGraphic();
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(this);
}

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  ToggleGroup* g = group_.Get();
  // In a group that needs one toggle on, the last one on cannot switch off.
  if (!on && g && !g->allowSwitchOff && g->ActiveToggleCount() <= 1 && isActiveAndEnabled()) return;
  // Stored before the group is told, so listeners of the toggles it switches off already see this
  // one on.
  isOn_ = on;
  if (on && g) g->NotifyToggleOn(this, notify);
  ShowGraphic();
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic_.Get()) g->SetTintColor(Color(1, 1, 1, isOn_ ? 1.f : 0.f));
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsActive() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

}  // namespace engine
