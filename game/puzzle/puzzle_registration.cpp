/*
 * Calls each puzzle component's own registration; a new component type needs its call added here.
 */
#include "game/puzzle/puzzle_registration.h"

#include "game/puzzle/bottle_item.h"
#include "game/puzzle/game_control.h"
#include "game/puzzle/guide_control.h"

void RegisterPuzzleComponents() {
  RegisterBottleItem();
  RegisterGameControl();
  RegisterGuideControl();
}
