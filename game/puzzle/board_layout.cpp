/*
 * Computes the bottles' rest positions and the camera width from their number and skin, and
 * separately the view height that keeps given heights clear of the screen's bars.
 */
#include "game/puzzle/board_layout.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kWideSkin = 106;
constexpr float kUpperRowY = 2.0f;
constexpr float kLowerRowY = -3.4f;
constexpr float kViewMargin = 2.5f;
constexpr float kWidestSpacing = 4.0f;

void PlaceRow(std::vector<glm::vec3>& out, int count, float spacing, float y) {
  for (int i = 0; i < count; ++i) {
    out.push_back({spacing * static_cast<float>(i) - spacing * static_cast<float>(count - 1) / 2, y, 0});
  }
}

}  // namespace

BoardLayout LayOutBottles(int count, int skinId) {
  BoardLayout layout;
  if (count <= 0) return layout;
  const float base = skinId == kWideSkin ? 2.8f : 2.1f;
  // Seven bottles split 3 over 4; the upper row's 3 gives t = 0.4 and, outside the wide skin, a
  // spacing of 2.1 + 1.9 * 0.6 = 3.24.
  const int perRow = count <= 5 ? count : count / 2;
  const float t = std::clamp(static_cast<float>(perRow - 1) / 5.0f, 0.0f, 1.0f);
  const float spacing = base + (kWidestSpacing - base) * (1 - t);
  layout.positions.reserve(static_cast<size_t>(count));
  int firstOfLowerRow = 0;
  if (count <= 5) {
    PlaceRow(layout.positions, count, spacing, 0);
  } else {
    const int upper = count / 2;
    PlaceRow(layout.positions, upper, spacing, kUpperRowY);
    PlaceRow(layout.positions, count - upper, spacing, kLowerRowY);
    firstOfLowerRow = upper;
  }
  const glm::vec3 first = layout.positions[static_cast<size_t>(firstOfLowerRow)];
  const glm::vec3 last = layout.positions.back();
  // The lower row holds at least as many bottles as the upper, so its span covers both.
  layout.viewWidth = std::hypot(last.x - first.x, last.y - first.y) + kViewMargin;
  return layout;
}

float ViewHeightFor(float top, float bottom) {
  // A world y shows (half - y) / (2 half) of the view's height below the top edge.
  const float halfForTop = std::max(top, 0.0f) / (1 - 2 * kTopBarsShare);
  // A bottom of -3.55 needs a half height of 3.55 / 0.71 = 5; one at or above 0 asks for nothing.
  const float halfForBottom = std::max(-bottom, 0.0f) / (1 - 2 * kBottomBarsShare);
  return 2 * std::max(halfForTop, halfForBottom);
}
