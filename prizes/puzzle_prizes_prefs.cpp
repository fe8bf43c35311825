/*
 * Creates the shared instance on first use and puts the prefix before names to form stored keys.
 */
#include "prizes/puzzle_prizes_prefs.h"

namespace PrizeGame {

PuzzlePrizesPrefs& PuzzlePrizesPrefs::Instance() {
  static PuzzlePrizesPrefs instance;
  return instance;
}

std::string PuzzlePrizesPrefs::GetKey(std::string_view key) { return std::string(kKeyPrefix) + std::string(key); }

}  // namespace PrizeGame
