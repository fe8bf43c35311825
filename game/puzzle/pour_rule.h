#pragma once
// The board's pour rule on plain bottle data: which bottle may be picked up, which target takes a
// pour, and how many layers move.
#include "game/puzzle/bottle_slots.h"

/// What a bottle is doing, as far as the rule cares.
struct BottleActivity {
  /// Pouring out, from the start of its pour until it is home.
  bool pouring = false;
  /// Being filled, from the start of a pour into it until its fill has risen.
  bool beingFilled = false;
};

/// Why a tapped bottle may not be picked up as a source; None accepts it.
enum class SourceRefusal { None, Empty, BeingFilled, Pouring, Full };
SourceRefusal CheckSource(const BottleSlots& bottle, BottleActivity activity);

/// Whether the target takes the source's top layer: it is empty, or holds fewer than four layers
/// with the same top colour. Both bottles' top values must be current.
bool AcceptsPour(const BottleSlots& source, const BottleSlots& target);

/// Layers an accepted pour moves: the source's top run, at most the target's free slots.
int LayersToMove(const BottleSlots& source, const BottleSlots& target);

/// The data side of a pour's start: writes the moved layers into the target's slots above its
/// count, sets the source's tilt entry and raises the target's count. The source keeps its count
/// until its tilt ends. Returns the number of layers moved.
int WriteTransfer(BottleSlots& source, BottleSlots& target);
