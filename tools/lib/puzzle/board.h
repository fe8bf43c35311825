#pragma once
// A level's bottles as plain lists and the pour rule on them; the readable form the generator, the
// level list and the tests share. The solver keeps its own packed form of the same rule.
#include <vector>

namespace tools {

inline constexpr int kSlots = 4;
inline constexpr int kMaxBottles = 14;
/// Colour indices 0 to kMaxColours - 1 fit the solver's four bits per slot (0 marks an empty slot).
inline constexpr int kMaxColours = 15;

/// One list of colour indices per bottle, bottom layer first; an empty list is an empty bottle.
using Bottles = std::vector<std::vector<int>>;

/// A pour from one bottle onto another, by position on the board.
struct Pour {
  int from = 0;
  int to = 0;
  bool operator==(const Pour&) const = default;
};

/// Applies the game's pour rule: the top run of `from` moves onto an empty `to`, or onto a `to` with the
/// same top colour and room, as much as fits. A full bottle (four of one colour) is never a source.
/// Answers false and changes nothing when the pour is not allowed.
bool ApplyPour(Bottles& bottles, Pour pour);

/// Every bottle is empty or holds four layers of one colour.
bool IsSolved(const Bottles& bottles);

/// Why the bottles are not a level the solver takes (too many bottles, an overfull bottle, a colour out
/// of range), or the empty text when they are.
const char* CheckBottles(const Bottles& bottles);

}  // namespace tools
