/*
 * Prepares the app at launch and then leaves for the next scene. Awake sets engine-wide switches
 * and makes the main-thread queue; Start then brings the stored device record in line with the
 * running device, fills in first-run values that are still unset, and loads the scene last, so
 * that scene finds the records ready.
 */
#include "framework/core/init_mgr.h"

#include <string>

#include "engine/base/date_time.h"
#include "engine/base/log.h"
#include "engine/base/wall_clock.h"
#include "engine/core/application.h"
#include "engine/core/scene_manager.h"
#include "framework/core/app_face.h"
#include "framework/core/common_prefs_mgr.h"
#include "framework/core/kiln2_platform.h"
#include "framework/core/main_looper.h"
#include "framework/core/time_util.h"

void InitMgr::Awake() {
  engine::Application::SetTargetFrameRate(60);
  engine::Log::SetEnabled(false);
  MainLooper::Instance()->Init();
}

void InitMgr::Start() {
  CommonPrefsMgr& prefs = CommonPrefsMgr::Instance();
  const std::string& deviceId = engine::SystemInfo::deviceUniqueIdentifier();
  const std::string storedId = prefs.DeviceUniqueIdentifier();
  if (storedId.empty()) {
    prefs.SetDeviceUniqueIdentifier(deviceId);
  } else if (storedId != deviceId) {
    // Another device's records must not carry over; the file-backed store is not this record's.
    const DateTime firstRun = TimeUtil::ToDateTime(prefs.FirstRunLocalTimestamp());
    // Sent before CleanRecord, because the first-run time it reports comes from the record about
    // to be wiped.
    Common::AppFace::Instance().Upload("all_local_record_clean", engine::FormatDateTime(TimeUtil::ToTimeStamp(firstRun)),
                                       "", "", "");
    prefs.CleanRecord();
    prefs.SetDeviceUniqueIdentifier(deviceId);
  }
  // Both -1 checks follow the wipe, so values it has unset are filled again in the same start.
  if (prefs.VersionCodeForFirstInstall() == -1) prefs.SetVersionCodeForFirstInstall(Kiln2Platform::GetVersionCode());
  if (prefs.FirstRunLocalTimestamp() == -1) {
    // The device clock, not the server-corrected one: no server time is known yet.
    prefs.SetFirstRunLocalTimestamp(TimeUtil::ToTimeStamp(DateTime{engine::WallClock::NowLocal()}));
  }
  engine::SceneManager::LoadScene(kNextScene);
}
