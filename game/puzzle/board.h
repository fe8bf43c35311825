#pragma once
// The board's rules on plain data: the undo stack, the end test, and the energy a newly full bottle
// earns in cash mode. The board component hands in its bottles' slots in board order and the stored
// energy; nothing here touches a scene or a store, so tables of cases test it.
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "game/puzzle/bottle_slots.h"
#include "game/puzzle/undo_record.h"

namespace board {

/// Energy a newly full bottle earns in cash mode, and the energy that opens the progress reward.
constexpr int kEnergyPerFullBottle = 30;
constexpr int kEnergyForReward = 100;

/// The board's bottles in board order.
using Bottles = std::span<const BottleSlots* const>;

/// Every bottle is empty or full (four layers of one colour).
bool IsEnd(Bottles bottles);
/// Bottles holding four layers of one colour.
int FullCount(Bottles bottles);

/// The stored values energy depends on.
struct EnergyState {
  bool cashMode = false;
  /// Energy points held.
  int energy = 0;
  /// The most full bottles counted in this level so far; energy is earned only above it.
  int countedFull = 0;
};

/// The end of a pour into `target` earns energy: cash mode, the target is full and the board holds
/// more full bottles than ever counted in this level. Gives the count to store, or none.
std::optional<int> EnergyEarned(const EnergyState& state, const BottleSlots& target, int fullCount);
/// A pour just started into `target` will open the progress reward when it ends: the level goes on,
/// the pour earns energy and that energy reaches the reward.
bool OpensProgressReward(const EnergyState& state, bool levelEnded, const BottleSlots& target, int fullCount);

/// The undo steps of one board, newest last. A step holds copies, so later pours do not reach it.
class UndoStack {
 public:
  /// Records the pour from the bottle at `source` into the one at `target`, both as they are now.
  void Push(int source, int target, const BottleSlots& from, const BottleSlots& into);
  /// Takes the newest step off, or none when there is none.
  std::optional<UndoRecord> Pop();
  void Clear() { records_.clear(); }
  bool empty() const { return records_.empty(); }
  std::size_t size() const { return records_.size(); }

 private:
  std::vector<UndoRecord> records_;
};

}  // namespace board
