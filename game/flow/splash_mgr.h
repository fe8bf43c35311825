#pragma once
// The start-up object of the scene "Splash": it seeds the random generator, installs the game's
// module faces, creates the analytics uploader, opens the loading screen and starts Firebase.
#include "engine/core/component.h"

class SplashMgr : public engine::Behaviour {
 public:
  /// The analytics uploader's endpoint row.
  static constexpr int kUploaderRow = 5;

  void Start() override;
};

/// Registers the start-up's scene components.
void RegisterStartupComponents();
