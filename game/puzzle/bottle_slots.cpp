/*
 * Derives the top run, the tilt entry and the full, finished and covered tests from a bottle's
 * slots and count. The derived values are stored, so UpdateTopColorValues has to follow a change
 * of layers before CalculateRotationIndex or FillBottleCheck reads them.
 */
#include "game/puzzle/bottle_slots.h"

#include <algorithm>

#include "game/puzzle/layer_rules.h"

void BottleSlots::UpdateTopColorValues() {
  const int count = std::clamp(numberOfColorsInBottle, 0, kSlots);
  if (count == 0) return;
  topColorIndex = colorIndexs[count - 1];
  numberOfColorLayers = layer_rules::TopRun(colorIndexs, count);
  rotationIndex = layer_rules::TiltEntry(numberOfColorLayers, count);
}

void BottleSlots::CalculateRotationIndex(int num) {
  rotationIndex = layer_rules::TiltEntry(std::min(num, numberOfColorLayers), numberOfColorsInBottle);
}

bool BottleSlots::PD_IsFull() const {
  return numberOfColorsInBottle == kSlots && colorIndexs[1] == colorIndexs[0] && colorIndexs[2] == colorIndexs[0] &&
         colorIndexs[3] == colorIndexs[0];
}

bool BottleSlots::PD_IsFinish() const { return numberOfColorsInBottle == 0 || PD_IsFull(); }

bool BottleSlots::FillBottleCheck(int colorToCheck) const {
  return layer_rules::TakesLayer(numberOfColorsInBottle, topColorIndex, colorToCheck);
}

bool BottleSlots::IsCoveredInMystery(int index) const {
  const int count = std::clamp(numberOfColorsInBottle, 0, kSlots);
  if (count <= 1 || index < 0 || index >= count) return false;
  // With slots 3, 5, 5 and count 3, index 0 meets a 5 above it and is covered; index 1 meets only
  // its own colour and shows.
  for (int above = index; above < count; ++above) {
    if (colorIndexs[above] != colorIndexs[index]) return true;
  }
  return false;
}
