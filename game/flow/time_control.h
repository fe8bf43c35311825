#pragma once
// The long-lived keeper of the free extra-bottle boost's end time; it also saves the prize puzzle's
// state when the application pauses or quits. The first one stays across scene loads; a later copy
// removes its own object.
#include <cstdint>

#include "engine/core/component.h"

class TimeControl : public engine::Behaviour {
 public:
  /// The live object, or nullptr.
  static TimeControl* Instance();

  /// Seconds of boost left: positive while it runs, zero or negative after.
  static std::int64_t GetFreeAddBottleBuffTime();
  /// Extends a running boost by `second`, or starts one of `second` from now.
  static void AddFreeAddBottleBuffTime(std::int64_t second);
  /// Saves the prize puzzle's state.
  static void GameQuit();

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
};

/// Registers the component for scenes.
void RegisterTimeControl();
