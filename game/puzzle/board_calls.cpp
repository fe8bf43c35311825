#include "game/puzzle/board_calls.h"

#include "engine/base/log.h"
#include "game/data/game_prefs.h"
#include "game/flow/ab/gift_card_ab_test.h"
#include "game/flow/time_control.h"
#include "game/flow/utils.h"
#include "game/puzzle/game_control.h"

namespace board_calls {
namespace {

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
  Utils::Upload(operationCode, entrance, tab, remark, statisticsObject);
}

void UploadAf(const std::string& eventName) { Utils::UploadAf(eventName); }

bool IsPointerOverUI(glm::vec2 screenPoint) { return !Utils::IsPointerOverUI(screenPoint).empty(); }

bool CashModeOn() { return GiftCardABTest::Instance().bSwitch; }

void AddFreeAddBottleBuffTime(int seconds) { TimeControl::AddFreeAddBottleBuffTime(seconds); }

}  // namespace board_calls
