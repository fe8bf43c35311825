/*
 * Turns stored level numbers into list numbers; the mystery test takes the stored number, not the
 * mapped one.
 */
#include "game/puzzle/level_mapping.h"

int ListLevelOf(int storedLevel) {
  if (storedLevel <= 400) return storedLevel;
  if (storedLevel <= 700) return storedLevel - 300;
  return (storedLevel - 400) % 300 + 101;
}

bool IsMysteryLevel(int storedLevel) { return storedLevel % 5 == 0; }
