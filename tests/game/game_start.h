#pragma once
// What a game test sets up before the game's scenes can load: the app's component types, registered
// once per test program, and tweens, a 540 x 960 screen and a fresh store.
#include "app/src/registration.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/io/stores.h"
#include "engine/tween/tween_manager.h"
#include "framework/core/app_stores.h"
#include "framework/core/common_prefs_mgr.h"
#include "tests/engine/io/temp_folder.h"

namespace game_testing {

inline void RegisterAllComponentsOnce() {
  static const bool registered = (brimful::RegisterAllComponents(), true);
  (void)registered;
}

/// Registers, installs the tweens on `engine`, sizes the screen and opens an emptied store in `folder`.
inline void StartGameTest(engine::Engine& engine, const engine::test::TempFolder& folder) {
  RegisterAllComponentsOnce();
  engine::InstallTweens(engine);
  engine::Screen::SetSize(540, 960);
  AppStores::Use(engine::Stores::Open(folder.Path()));
  CommonPrefsMgr::Instance().CleanRecord();
}

}  // namespace game_testing
