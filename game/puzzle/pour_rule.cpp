/*
 * Decides and records pours on bottle data alone. CheckSource vets the bottle picked up and
 * AcceptsPour the target; WriteTransfer then relies on both having agreed, as it does not compare
 * colours itself.
 */
#include "game/puzzle/pour_rule.h"

#include <algorithm>

SourceRefusal CheckSource(const BottleSlots& bottle, BottleActivity activity) {
  if (bottle.numberOfColorsInBottle <= 0) return SourceRefusal::Empty;
  if (activity.beingFilled) return SourceRefusal::BeingFilled;
  if (activity.pouring) return SourceRefusal::Pouring;
  if (bottle.PD_IsFull()) return SourceRefusal::Full;
  return SourceRefusal::None;
}

bool AcceptsPour(const BottleSlots& source, const BottleSlots& target) {
  if (target.numberOfColorsInBottle >= BottleSlots::kSlots) return false;
  return target.numberOfColorsInBottle <= 0 || target.topColorIndex == source.topColorIndex;
}

int LayersToMove(const BottleSlots& source, const BottleSlots& target) {
  const int free = BottleSlots::kSlots - std::max(target.numberOfColorsInBottle, 0);
  // A top run of 2 poured onto 3 layers finds one free slot, so one layer moves; a full target
  // gives 0.
  return std::clamp(std::min(source.numberOfColorLayers, free), 0, std::max(source.numberOfColorsInBottle, 0));
}

int WriteTransfer(BottleSlots& source, BottleSlots& target) {
  const int moved = LayersToMove(source, target);
  const int base = std::max(target.numberOfColorsInBottle, 0);
  for (int i = 0; i < moved; ++i) target.colorIndexs[base + i] = source.topColorIndex;
  // Passes the target's free slots from before the pour, which is why base is read before the
  // count is raised.
  source.CalculateRotationIndex(BottleSlots::kSlots - base);
  target.numberOfColorsInBottle = base + moved;
  return moved;
}
