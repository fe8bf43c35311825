#pragma once
// Where the board puts its bottles: one row up to five bottles, two rows from six, spaced by the
// bottle skin and by how many share a row, centred on x = 0.
#include <glm/vec3.hpp>
#include <vector>

struct BoardLayout {
  /// Rest positions in board order.
  std::vector<glm::vec3> positions;
  /// The width the camera shows: the span of the lower (or only) row plus a margin.
  float viewWidth = 0;
};

/// The layout of `count` bottles of skin `skinId` (the wide skin 106 stands further apart).
BoardLayout LayOutBottles(int count, int skinId);
