#pragma once
// The start-up component of the launch scene, the first of the system's objects. Created, it sets
// the frame rate, silences the engine log and makes the main-thread queue; started, it checks the
// device against the stored one (a changed device wipes the preference store), records the first
// install's version code and the first run's time, and loads the scene "Splash".
#include "engine/core/component.h"

/// The launch scene's start-up component (see the file's head).
class InitMgr : public engine::Behaviour {
 public:
  /// The scene the launch hands over to.
  static constexpr const char* kNextScene = "Splash";

  void Awake() override;
  void Start() override;
};
