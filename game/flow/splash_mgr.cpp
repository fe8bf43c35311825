/*
 * Runs the one-time start-up sequence when the scene's object starts, and registers that component
 * by name so that scenes can create it.
 */
#include "game/flow/splash_mgr.h"

#include "engine/base/random.h"
#include "engine/base/wall_clock.h"
#include "engine/core/component_registry.h"
#include "framework/ui/ui_mgr.h"
#include "game/flow/firebase_proxy.h"
#include "game/flow/app_face_mgr.h"
#include "game/flow/ui_loading.h"
#include "net/services/osprey_uploader.h"

void SplashMgr::Start() {
  const std::int64_t local = engine::WallClock::NowLocal();
  // Keeps the last three digits as a seed from 0 to 999; adding 1000 keeps a negative clock value
  // in range, so -1 gives 999.
  engine::Random::Shared().InitState(static_cast<std::uint32_t>(((local % 1000) + 1000) % 1000));
  AppFaceMgr::Install();
  // Every game upload needs the uploader, so it comes before anything can upload.
  NetLayer::OspreyUploader::Get(kUploaderRow);
  if (auto loading = UIMgr::GetView<UILoading>()) loading->Open();
  FirebaseProxy::InitFirebaseApp();
}

void RegisterStartupComponents() { engine::ComponentRegistry::Register<SplashMgr>("SplashMgr"); }
