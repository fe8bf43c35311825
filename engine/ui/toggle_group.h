#pragma once
// Keeps at most one of its toggles on: switching one on switches the others off. Unless
// allowSwitchOff, the one that is on cannot be switched off by a click.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

class Toggle;

class ToggleGroup : public Behaviour {
 public:
  bool allowSwitchOff = false;

  void RegisterToggle(Toggle* toggle);
  void UnregisterToggle(Toggle* toggle);
  /// Switches every other toggle off (raising their events when `notify`).
  void NotifyToggleOn(Toggle* toggle, bool notify = true);
  bool AnyTogglesOn() const { return ActiveToggleCount() > 0; }
  int ActiveToggleCount() const;
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff(bool notify = true);

 private:
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
