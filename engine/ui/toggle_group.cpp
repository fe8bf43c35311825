/*
 * Holds references to the registered toggles and switches them through their own setters. A toggle
 * that goes on calls NotifyToggleOn, which turns the rest off, while SetAllTogglesOff leaves none
 * on. Both lift allowSwitchOff while they work, since Toggle::Set consults it, and put it back
 * afterwards.
 */
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/ui/toggle.h"

namespace engine {

void ToggleGroup::RegisterToggle(Toggle* toggle) {
  if (toggle && std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(toggle)) == toggles_.end()) {
    toggles_.emplace_back(toggle);
  }
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) { std::erase(toggles_, Ref<Toggle>(toggle)); }

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
  const bool keep = allowSwitchOff;
  allowSwitchOff = true;  // the others may go off now that this one is on
  // Walks a copy, because listeners run by SetIsOn may register or unregister toggles.
  for (const Ref<Toggle>& t : std::vector<Ref<Toggle>>(toggles_)) {
    if (!t || t.Get() == toggle || !t->isOn()) continue;
    if (notify) t->SetIsOn(false);
    else t->SetIsOnWithoutNotify(false);
  }
  allowSwitchOff = keep;
}

int ToggleGroup::ActiveToggleCount() const {
  return static_cast<int>(std::count_if(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return t && t->isOn(); }));
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> on;
  for (const Ref<Toggle>& t : toggles_) {
    if (t && t->isOn()) on.push_back(t.Get());
  }
  return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  const bool keep = allowSwitchOff;
  // With two active toggles on, the first could go off without this, but the second would refuse
  // as the last one on.
  allowSwitchOff = true;
  for (const Ref<Toggle>& t : std::vector<Ref<Toggle>>(toggles_)) {
    if (!t) continue;
    if (notify) t->SetIsOn(false);
    else t->SetIsOnWithoutNotify(false);
  }
  allowSwitchOff = keep;
}

}  // namespace engine
