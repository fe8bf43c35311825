#pragma once
// One undo step of the board: both bottles of a pour as they were before it. The bottles are kept
// as board positions, so a step still applies after a skin change has replaced the bottle objects.
#include <array>

#include "game/puzzle/bottle_slots.h"

/// A pour's source and target positions with their colours and layer counts before it.
struct UndoRecord {
  int source = 0;
  int target = 0;
  std::array<int, BottleSlots::kSlots> sourceColors{};
  std::array<int, BottleSlots::kSlots> targetColors{};
  int sourceCount = 0;
  int targetCount = 0;
};
