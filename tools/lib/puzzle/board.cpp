/*
 * Holds the pouring rules on plain vectors, where the back of each vector is the bottle's top
 * layer. ApplyPour checks a move fully before changing either bottle, so a refused pour leaves the
 * board as it was.
 */
#include "tools/lib/puzzle/board.h"

#include <algorithm>

namespace tools {
namespace {

bool IsFull(const std::vector<int>& bottle) {
  return bottle.size() == kSlots && std::all_of(bottle.begin(), bottle.end(), [&](int c) { return c == bottle[0]; });
}

bool InRange(const Bottles& bottles, int index) {
  return index >= 0 && static_cast<size_t>(index) < bottles.size();
}

}  // namespace

bool ApplyPour(Bottles& bottles, Pour pour) {
  if (!InRange(bottles, pour.from) || !InRange(bottles, pour.to) || pour.from == pour.to) return false;
  std::vector<int>& source = bottles[static_cast<size_t>(pour.from)];
  std::vector<int>& target = bottles[static_cast<size_t>(pour.to)];
  // A finished bottle is locked. Refusing a full target also keeps the free-slot subtraction below
  // from reaching zero.
  if (source.empty() || IsFull(source) || target.size() >= kSlots) return false;
  const int colour = source.back();
  if (!target.empty() && target.back() != colour) return false;
  size_t run = 0;
  while (run < source.size() && source[source.size() - 1 - run] == colour) ++run;
  // Moves as much of the top run as fits: with 4 slots, pouring {2, 1, 1, 1} onto {0, 1} moves two
  // layers and leaves {2, 1} and {0, 1, 1, 1}.
  const size_t moved = std::min(run, kSlots - target.size());
  source.resize(source.size() - moved);
  target.insert(target.end(), moved, colour);
  return true;
}

// Empty bottles count as done, but a single-colour bottle that is not full does not.
bool IsSolved(const Bottles& bottles) {
  return std::all_of(bottles.begin(), bottles.end(), [](const std::vector<int>& b) { return b.empty() || IsFull(b); });
}

// Returns the first broken rule as text, or an empty text when the bottles pass.
const char* CheckBottles(const Bottles& bottles) {
  if (bottles.empty()) return "a level needs at least one bottle";
  if (bottles.size() > kMaxBottles) return "a level holds at most 14 bottles";
  for (const std::vector<int>& bottle : bottles) {
    if (bottle.size() > kSlots) return "a bottle holds at most 4 layers";
    for (int colour : bottle) {
      if (colour < 0 || colour >= kMaxColours) return "colour indices run from 0 to 14";
    }
  }
  return "";
}

}  // namespace tools
