#pragma once
// Where the board puts its bottles: one row up to five bottles, two rows from six, spaced by the
// bottle skin and by how many share a row, centred on x = 0.
#include <glm/vec3.hpp>
#include <vector>

/// Where the bottles rest, and how wide the camera must show.
struct BoardLayout {
  /// Rest positions in board order.
  std::vector<glm::vec3> positions;
  /// The width the camera shows: the span of the lower (or only) row plus a margin.
  float viewWidth = 0;
};

/// The layout of `count` bottles of skin `skinId` (the wide skin 106 stands further apart).
BoardLayout LayOutBottles(int count, int skinId);

/// Shares of the view's height the play screen's bars take at the top and at the bottom, on a
/// screen of 9:16 or wider (taller screens give the bars more canvas, and the board more room).
inline constexpr float kTopBarsShare = 0.2f;
inline constexpr float kBottomBarsShare = 0.145f;

/// The height a camera centred on y = 0 must show at least so that bottles reaching from `bottom`
/// up to `top` (world y, a lifted bottle included) stay clear of the play screen's bars. On phones
/// (9:16 and taller) the board's width alone already gives that room; wider screens need it.
float ViewHeightFor(float top, float bottom);
