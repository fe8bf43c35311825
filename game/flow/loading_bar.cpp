/*
 * Advances the bar frame by frame and reports its filling once.
 */
#include "game/flow/loading_bar.h"

#include <algorithm>

bool LoadingBar::Step(float deltaTime) {
  if (finished) return false;
  if (progress < 1) {
    progress += deltaTime * speed;
    speed += deltaTime * acceleration;
    return false;
  }
  finished = true;
  return true;
}

// 0.567 shows as 56, and a last-frame overshoot to 1.01 still shows 100.
int LoadingBar::Percent() const { return std::clamp(static_cast<int>(progress * 100), 0, 100); }
