#include "game/puzzle/bottle_slots.h"

#include <algorithm>

void BottleSlots::UpdateTopColorValues() {
  const int count = std::clamp(numberOfColorsInBottle, 0, kSlots);
  if (count == 0) return;
  topColorIndex = colorIndexs[count - 1];
  int run = 1;
  for (int i = count - 1; i > 0 && colorIndexs[i - 1] == colorIndexs[i]; --i) ++run;
  numberOfColorLayers = run;
  rotationIndex = run - count + 3;
}

void BottleSlots::CalculateRotationIndex(int num) {
  rotationIndex = std::min(num, numberOfColorLayers) - numberOfColorsInBottle + 3;
}

bool BottleSlots::PD_IsFull() const {
  return numberOfColorsInBottle == kSlots && colorIndexs[1] == colorIndexs[0] && colorIndexs[2] == colorIndexs[0] &&
         colorIndexs[3] == colorIndexs[0];
}

bool BottleSlots::PD_IsFinish() const { return numberOfColorsInBottle == 0 || PD_IsFull(); }

bool BottleSlots::FillBottleCheck(int colorToCheck) const {
  if (numberOfColorsInBottle == 0) return true;
  return numberOfColorsInBottle != kSlots && colorToCheck == topColorIndex;
}

bool BottleSlots::IsCoveredInMystery(int index) const {
  const int count = std::clamp(numberOfColorsInBottle, 0, kSlots);
  if (count <= 1 || index < 0 || index >= count) return false;
  for (int above = index; above < count; ++above) {
    if (colorIndexs[above] != colorIndexs[index]) return true;
  }
  return false;
}
