#pragma once
// Screen-orientation switches over the engine's screen facts.
#include "engine/core/application.h"

class ScreenUtils {
 public:
  /// Turns the screen to `orientation`, letting it auto-rotate only into that orientation (portrait
  /// or landscape-left); nothing changes when the screen already has it.
  static void ScreenOrientationChange(engine::ScreenOrientation orientation);
  /// Forbids auto-rotation into every orientation.
  static void ClockScreenOrientation();
  static bool IsPortrait();
};
