/*
 * Keeps one live component across scenes and works out the boost from a stored end time. The boost
 * functions are static and use just the preferences and the corrected clock, so they need no live
 * object. Pause and quit events lead to the prize save through the live object alone.
 */
#include "game/flow/time_control.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/core/time_mgr.h"
#include "game/data/game_prefs.h"
#include "game/flow/utils.h"
#include "prizes/prizes_model.h"

namespace {

engine::Ref<TimeControl>& Live() {
  static engine::Ref<TimeControl> live;
  return live;
}

std::int64_t NowSeconds() { return Utils::ToSecond(TimeMgr::Instance().NowTime()); }

}  // namespace

TimeControl* TimeControl::Instance() { return Live().Get(); }

std::int64_t TimeControl::GetFreeAddBottleBuffTime() {
  return GamePrefs::Instance().Time_RecordFreeAddBottleBuff() - NowSeconds();
}

void TimeControl::AddFreeAddBottleBuffTime(std::int64_t second) {
  GamePrefs& prefs = GamePrefs::Instance();
  const std::int64_t now = NowSeconds();
  const std::int64_t end = prefs.Time_RecordFreeAddBottleBuff();
  // Times are in seconds. At 1000, adding 60 to an end of 1300 gives 1360, while an end of 900 has
  // passed and gives 1060.
  prefs.SetTime_RecordFreeAddBottleBuff(now >= end ? now + second : end + second);
}

void TimeControl::GameQuit() { PrizeGame::PrizesModel::Instance().ExitPrizesModel(); }

void TimeControl::Awake() {
  if (Live() && Live().Get() != this) {
    engine::GameObject::Destroy(gameObject());
    return;
  }
  Live() = this;
  engine::GameObject::DontDestroyOnLoad(gameObject());
}

void TimeControl::OnDestroy() {
  // A rejected copy also comes through here and must not clear the live object's entry.
  if (Live().Get() == this) Live() = nullptr;
}

void TimeControl::OnApplicationPause(bool paused) {
  if (paused && Live().Get() == this) GameQuit();
}

void TimeControl::OnApplicationQuit() {
  if (Live().Get() == this) GameQuit();
}

void RegisterTimeControl() { engine::ComponentRegistry::Register<TimeControl>("TimeControl"); }
