/*
 * Answers whether the level is over and whether a pour earns energy from slot data alone, and
 * keeps pours to undo as copies.
 */
#include "game/puzzle/board.h"

#include <algorithm>

namespace board {

bool IsEnd(Bottles bottles) {
  return std::all_of(bottles.begin(), bottles.end(), [](const BottleSlots* b) { return b->PD_IsFinish(); });
}

int FullCount(Bottles bottles) {
  return static_cast<int>(std::count_if(bottles.begin(), bottles.end(), [](const BottleSlots* b) { return b->PD_IsFull(); }));
}

// The caller must store the returned count: with 3 stored, refilling the third bottle after an
// undo earns nothing more.
std::optional<int> EnergyEarned(const EnergyState& state, const BottleSlots& target, int fullCount) {
  if (!state.cashMode || !target.PD_IsFull() || fullCount <= state.countedFull) return std::nullopt;
  return fullCount;
}

bool OpensProgressReward(const EnergyState& state, bool levelEnded, const BottleSlots& target, int fullCount) {
  // At 70 energy the pour reaches 100 and opens the reward; at 69 it does not.
  return !levelEnded && EnergyEarned(state, target, fullCount) && state.energy + kEnergyPerFullBottle >= kEnergyForReward;
}

void UndoStack::Push(int source, int target, const BottleSlots& from, const BottleSlots& into) {
  records_.push_back({source, target, from.colorIndexs, into.colorIndexs, from.numberOfColorsInBottle,
                      into.numberOfColorsInBottle});
}

std::optional<UndoRecord> UndoStack::Pop() {
  if (records_.empty()) return std::nullopt;
  UndoRecord step = records_.back();
  records_.pop_back();
  return step;
}

}  // namespace board
