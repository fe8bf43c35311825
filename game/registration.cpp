#include "game/registration.h"

#include "game/puzzle/camera_mgr.h"

void RegisterGameComponents() { RegisterCameraMgr(); }
