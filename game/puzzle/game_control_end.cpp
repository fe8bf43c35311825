// The board's end of a pour: the level's end, energy for new full bottles, the result screens and
// the next level; and the player's helpers: undo and the extra bottle.
#include <optional>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "framework/core/audio_mgr.h"
#include "game/data/game_prefs.h"
#include "game/flow/ab/gift_card_ab_test.h"
#include "game/flow/time_control.h"
#include "game/flow/utils.h"
#include "game/puzzle/bottle_item.h"
#include "game/puzzle/game_control.h"

// Evaluated afresh from the bottles' slots on each call, so the answer follows the pours and undos
// made so far.
bool GameControl::PD_IsEnd() const { return board::IsEnd(Slots()); }

int GameControl::GetFullCount() const { return board::FullCount(Slots()); }

board::EnergyState GameControl::StoredEnergy() {
  GamePrefs& prefs = GamePrefs::Instance();
  return {GiftCardABTest::Instance().bSwitch, prefs.CurEnergy(), prefs.CurEnergyCount()};
}

// Only asks the rule and stores nothing, so it can be called without earning energy. A null target
// gives false.
bool GameControl::PDddd(const BottleItem* bebottleItem) const {
  return bebottleItem && board::OpensProgressReward(StoredEnergy(), PD_IsEnd(), *bebottleItem, GetFullCount());
}

// Two independent checks follow a finished pour: the end of the level, then energy for the filled
// target. A null target skips only the energy part. The flag passed to levelWon is true only on
// level 1 with the switch on, and picks the newbie reward in place of the normal win screen.
void GameControl::EventBottleFillEnd(BottleItem* /*bottleItem*/, BottleItem* bebottleItem) {
  GamePrefs& prefs = GamePrefs::Instance();
  if (PD_IsEnd()) {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->PlayClipById(kLevelEndClip);
    isGameOver = true;
    if (events.levelWon) events.levelWon(GiftCardABTest::Instance().bSwitch && prefs.CurLevel() == 1);
  }
  if (bebottleItem) {
    // The optional holds the new total, not an increment, so it replaces the stored count. It is
    // stored before energyEarned fires so that the listener reads the new value.
    if (const std::optional<int> counted = board::EnergyEarned(StoredEnergy(), *bebottleItem, GetFullCount())) {
      prefs.SetCurEnergyCount(*counted);
      if (events.energyEarned) events.energyEarned();
    }
  }
  // Reset on every path, or selections that wait for this flag would stay blocked.
  openWinIng = false;
  if (events.undoStateChanged) events.undoStateChanged();
}

// A result screen can also close in mid-level, after a progress reward; play then goes on, and
// only a finished board moves to the next level.
void GameControl::CloseUIWin() {
  openWinIng = false;
  if (events.balancesChanged) events.balancesChanged();
  if (PD_IsEnd()) NextLevel();
}

// passedLevel_ is both the once-only guard and the record of the level played. On level 7 the
// first call keeps 7 and stores 8; a second call returns at once, so the level does not jump to 9.
void GameControl::StoreLevelPassed() {
  if (passedLevel_ > 0) return;
  GamePrefs& prefs = GamePrefs::Instance();
  passedLevel_ = prefs.CurLevel();
  prefs.SetCurEnergyCount(0);
  prefs.SetCurLevel(passedLevel_ + 1);
}

void GameControl::NextLevel() {
  // After an early claim the stored level is already one ahead: with 7 passed and 8 stored, the
  // reports must still say 7.
  const int n = passedLevel_ > 0 ? passedLevel_ : GamePrefs::Instance().CurLevel();
  if (n == 1) {
    Utils::Upload("guide_level_pass", "1", "", "", "");
    Utils::UploadAf("level_pass_guide");
  }
  Utils::UploadAf("level_pass_" + std::to_string(n));
  const float seconds = events.elapsedSeconds ? events.elapsedSeconds() : 0;
  Utils::Upload("level_pass", std::to_string(n), std::to_string(static_cast<int>(seconds)), "", "");
  // Stored before the scene load, because the next board reads its level number from the
  // preferences. Does nothing if a claim has stored it already.
  StoreLevelPassed();
  engine::SceneManager::LoadScene(kSceneName);
  if (events.levelStored) events.levelStored();
}

// Must run before the pour changes either bottle, as the record is what Withdraw puts back. A
// bottle that is not on the board records nothing.
void GameControl::AddStack(BottleItem* bottleItem1, BottleItem* bebottleItem) {
  const int source = IndexOf(bottleItem1);
  const int target = IndexOf(bebottleItem);
  if (source < 0 || target < 0) return;
  bottle_ColorIndexs.Push(source, target, *bottleItem1, *bebottleItem);
}

void GameControl::Withdraw() {
  // A pour under way would take its layers off the restored count when its tilt ends.
  if (!PdCanWithdraw()) return;
  const std::optional<UndoRecord> step = bottle_ColorIndexs.Pop();
  if (!step) return;
  // A position outside the list gives null, and that side of the step is then skipped.
  auto at = [this](int index) -> BottleItem* {
    return index >= 0 && index < static_cast<int>(bottleList.size()) ? bottleList[static_cast<size_t>(index)].Get()
                                                                      : nullptr;
  };
  if (BottleItem* source = at(step->source)) source->RefreshColor(step->sourceColors, step->sourceCount);
  if (BottleItem* target = at(step->target)) target->RefreshColor(step->targetColors, step->targetCount);
  engine::Log::Info("Board: undo of the pour from bottle " + std::to_string(step->source) + " into bottle " +
                    std::to_string(step->target));
}

bool GameControl::PdCanWithdraw() const { return !bottle_ColorIndexs.empty() && !AnyBottleBusy(); }

bool GameControl::PdCanAddBottle() const { return !AnyBottleBusy(); }

void GameControl::AddBottle() {
  BottleItem* bottle = MakeBottle(bottlePrefab);
  if (!bottle) return;
  bottle->numberOfColorsInBottle = 0;
  // Added at the end so that the positions held in the undo stack still point at the same bottles.
  bottleList.push_back(bottle);
  RefreshList();
}

void GameControl::GetFreeBottleBuff() { TimeControl::AddFreeAddBottleBuffTime(kFreeBottleBuffSeconds); }
