#include "game/puzzle/board_calls.h"

#include <vector>

#include "engine/base/log.h"
#include "engine/ui/event_system.h"
#include "game/data/game_prefs.h"
#include "game/puzzle/game_control.h"

namespace board_calls {
namespace {

bool g_cashMode = false;

void CloseResultScreenLater() {
  if (GameControl* board = GameControl::instance()) board->Invoke([] {
      if (GameControl* current = GameControl::instance()) current->CloseUIWin();
    }, kResultPause);
}

}  // namespace

void OpenPlayScreen() {}

void AddEnergy(bool /*isOpenWin*/) {
  GamePrefs& prefs = GamePrefs::Instance();
  int energy = prefs.CurEnergy() + 30;
  if (energy >= 100) energy -= 100;
  prefs.SetCurEnergy(energy);
}

void RefreshUndoAndAddButtons() {}
void RefreshCash() {}
void WithDrawProgressUpdate() {}
void ShowGuideText(const std::string& text) { engine::Log::Info("Guide: " + text); }
void CloseGuideText() {}
float ElapsedSeconds() { return 0; }

void OpenLevelWin() { CloseResultScreenLater(); }
void OpenNewbieReward() { CloseResultScreenLater(); }

void Upload(const std::string& operationCode, const std::string& entrance, const std::string& tab,
            const std::string& remark, const std::string& statisticsObject) {
  engine::Log::Info("Upload " + operationCode + " [" + entrance + "] [" + tab + "] [" + remark + "] [" +
                    statisticsObject + "]");
}

void UploadAf(const std::string& eventName) { engine::Log::Info("UploadAf " + eventName); }

bool IsPointerOverUI(glm::vec2 screenPoint) {
  engine::EventSystem* events = engine::EventSystem::current();
  if (!events) return false;
  std::vector<engine::RaycastResult> hits;
  events->RaycastAll(screenPoint, hits);
  return !hits.empty();
}

bool CashModeOn() { return g_cashMode; }
void SetCashModeOn(bool on) { g_cashMode = on; }

void AddFreeAddBottleBuffTime(int seconds) {
  engine::Log::Info("Free extra-bottle boost of " + std::to_string(seconds) + " s is not kept yet");
}

}  // namespace board_calls
