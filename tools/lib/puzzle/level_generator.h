#pragma once
// Deterministic level list: level 1 is the tutorial's single pour; every later level shuffles four
// layers of each of its colours into full bottles, adds two empty bottles, and is kept only when the
// solver solves it. Each level depends only on the seed and its number.
#include <cstdint>
#include <optional>
#include <vector>

#include "tools/lib/puzzle/level_list.h"
#include "tools/lib/puzzle/solver.h"

namespace tools {

inline constexpr uint64_t kDefaultLevelSeed = 20250607;
inline constexpr int kLevelCount = 400;
inline constexpr int kEmptyBottles = 2;

/// The search the generator proves each level with: shortest sequences, and a work limit that keeps
/// levels the search finds hard out of the list. The benchmark solves the list the same way.
inline constexpr SolveOptions kLevelSolveOptions{.weight = 1.0, .maxExpanded = 200'000};

/// Colours of level `no`: 1 for the tutorial, then rising from 2 to 12, slowly at first.
int ColoursForLevel(int no);

/// Level `no` (from 1) of the list for `seed`; none when no candidate passed (not seen in practice).
std::optional<Level> GenerateLevel(uint64_t seed, int no);

/// Levels 1 to `count`; none when one of them could not be made.
std::optional<std::vector<Level>> GenerateLevelList(uint64_t seed, int count);

}  // namespace tools
