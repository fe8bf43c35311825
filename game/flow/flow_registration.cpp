/*
 * Passes registration on to each component's own function, in one call.
 */
#include "game/flow/flow_registration.h"

#include "game/flow/game_mgr.h"
#include "game/flow/language_text.h"
#include "game/flow/time_control.h"

void RegisterFlowComponents() {
  RegisterGameMgr();
  RegisterTimeControl();
  RegisterLanguageTexts();
}
