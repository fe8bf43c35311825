#pragma once
// Best-first search for a short pour sequence that solves a level. States are hashed in a canonical
// form (the bottle codes sorted), so two boards that differ only in bottle order count as one.
#include <cstddef>
#include <string>
#include <vector>

#include "tools/lib/puzzle/board.h"

namespace tools {

struct SolveOptions {
  /// f = moves so far + weight x lower bound of the moves left. 1 finds a shortest sequence; larger
  /// weights find a near-shortest one with far less work.
  double weight = 1.0;
  /// The search gives up after expanding this many states.
  size_t maxExpanded = 2'000'000;
};

struct Solution {
  bool solved = false;
  /// The pours, by original bottle position, that solve the level from its start.
  std::vector<Pour> pours;
  /// States taken off the open list: the measure of how hard the level was for the search.
  size_t expanded = 0;
  /// Why the level was refused before the search (see CheckBottles), else empty.
  std::string error;
};

Solution Solve(const Bottles& bottles, const SolveOptions& options = {});

}  // namespace tools
