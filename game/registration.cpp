#include "game/registration.h"

#include "engine/core/asset_paths.h"
#include "game/flow/flow_registration.h"
#include "game/flow/splash_mgr.h"
#include "game/puzzle/camera_mgr.h"
#include "game/puzzle/puzzle_registration.h"
#include "game/screens/screens_registration.h"

void RegisterGameComponents() {
  // The game names its cash-mode backgrounds "Image/BG/..."; the art kit keeps them with the others.
  engine::AssetPaths::MapFolder("Image/BG", "Art/Backgrounds");
  RegisterCameraMgr();
  RegisterPuzzleComponents();
  RegisterFlowComponents();
  RegisterStartupComponents();
  RegisterScreenComponents();
}
