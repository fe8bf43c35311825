#include "game/registration.h"

#include "game/flow/flow_registration.h"
#include "game/puzzle/camera_mgr.h"
#include "game/puzzle/puzzle_registration.h"

void RegisterGameComponents() {
  RegisterCameraMgr();
  RegisterPuzzleComponents();
  RegisterFlowComponents();
}
