/*
 * Works directly on the engine's global orientation and its four auto-rotate flags; no state is
 * kept here, so a later call simply overwrites the flags an earlier one set.
 */
#include "framework/core/screen_utils.h"

using engine::Screen;
using engine::ScreenOrientation;

void ScreenUtils::ScreenOrientationChange(ScreenOrientation orientation) {
  if (Screen::orientation() == orientation) return;
  Screen::SetOrientation(ScreenOrientation::AutoRotation);
  Screen::autorotateToLandscapeRight = false;
  Screen::autorotateToPortraitUpsideDown = false;
  // LandscapeLeft leaves this flag false and the next one true; a target other than these two
  // leaves all four flags false.
  Screen::autorotateToPortrait = orientation == ScreenOrientation::Portrait;
  Screen::autorotateToLandscapeLeft = orientation == ScreenOrientation::LandscapeLeft;
  Screen::SetOrientation(orientation);
}

void ScreenUtils::ClockScreenOrientation() {
  Screen::autorotateToPortrait = false;
  Screen::autorotateToPortraitUpsideDown = false;
  Screen::autorotateToLandscapeLeft = false;
  Screen::autorotateToLandscapeRight = false;
}

bool ScreenUtils::IsPortrait() { return Screen::orientation() == ScreenOrientation::Portrait; }
