// The board's end of a pour: the level's end, energy for new full bottles, the result screens and
// the next level; and the player's helpers: undo and the extra bottle.
#include <algorithm>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "framework/core/audio_mgr.h"
#include "framework/ui/ui_mgr.h"
#include "game/data/game_prefs.h"
#include "game/flow/ab/gift_card_ab_test.h"
#include "game/flow/time_control.h"
#include "game/flow/utils.h"
#include "game/puzzle/bottle_item.h"
#include "game/puzzle/game_control.h"
#include "game/screens/ui_game.h"
#include "game/screens/ui_newbie_reward.h"
#include "game/screens/ui_win.h"

namespace {

float ElapsedSeconds() {
  std::shared_ptr<UIGame> screen = UIGame::Current();
  return screen ? screen->T() : 0;
}

}  // namespace

bool GameControl::PD_IsEnd() const {
  return std::all_of(bottleList.begin(), bottleList.end(),
                     [](const engine::Ref<BottleItem>& b) { return !b || b->PD_IsFinish(); });
}

int GameControl::GetFullCount() const {
  return static_cast<int>(std::count_if(bottleList.begin(), bottleList.end(),
                                        [](const engine::Ref<BottleItem>& b) { return b && b->PD_IsFull(); }));
}

bool GameControl::PDddd(const BottleItem* bebottleItem) const {
  if (PD_IsEnd() || !GiftCardABTest::Instance().bSwitch || !bebottleItem || !bebottleItem->PD_IsFull()) return false;
  GamePrefs& prefs = GamePrefs::Instance();
  return prefs.CurEnergyCount() < GetFullCount() && prefs.CurEnergy() + kEnergyPerFullBottle >= kEnergyForReward;
}

void GameControl::EventBottleFillEnd(BottleItem* /*bottleItem*/, BottleItem* bebottleItem) {
  GamePrefs& prefs = GamePrefs::Instance();
  if (PD_IsEnd()) {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->PlayClipById(kLevelEndClip);
    isGameOver = true;
    if (GiftCardABTest::Instance().bSwitch && prefs.CurLevel() == 1) {
      if (auto newbie = UIMgr::GetView<UINewbieReward>()) newbie->Open();
    } else if (auto win = UIMgr::GetView<UIWinLevel>()) {
      win->Open(true);
    }
  }
  if (GiftCardABTest::Instance().bSwitch && bebottleItem && bebottleItem->PD_IsFull() &&
      GetFullCount() > prefs.CurEnergyCount()) {
    prefs.SetCurEnergyCount(GetFullCount());
    if (std::shared_ptr<UIGame> screen = UIGame::Current()) screen->AddEnergy(false);
  }
  openWinIng = false;
  if (std::shared_ptr<UIGame> screen = UIGame::Current()) screen->RefreshWABt();
}

void GameControl::CloseUIWin() {
  openWinIng = false;
  if (std::shared_ptr<UIGame> screen = UIGame::Current()) screen->RefreshCash();
  if (PD_IsEnd()) NextLevel();
}

void GameControl::StoreLevelPassed() {
  if (passedLevel_ > 0) return;
  GamePrefs& prefs = GamePrefs::Instance();
  passedLevel_ = prefs.CurLevel();
  prefs.SetCurEnergyCount(0);
  prefs.SetCurLevel(passedLevel_ + 1);
}

void GameControl::NextLevel() {
  const int n = passedLevel_ > 0 ? passedLevel_ : GamePrefs::Instance().CurLevel();
  if (n == 1) {
    Utils::Upload("guide_level_pass", "1", "", "", "");
    Utils::UploadAf("level_pass_guide");
  }
  Utils::UploadAf("level_pass_" + std::to_string(n));
  Utils::Upload("level_pass", std::to_string(n), std::to_string(static_cast<int>(ElapsedSeconds())), "", "");
  StoreLevelPassed();
  engine::SceneManager::LoadScene(kSceneName);
  if (std::shared_ptr<UIGame> screen = UIGame::Current()) screen->WithDrawProgressUpdate();
}

void GameControl::AddStack(BottleItem* bottleItem1, BottleItem* bebottleItem) {
  const int source = IndexOf(bottleItem1);
  const int target = IndexOf(bebottleItem);
  if (source < 0 || target < 0) return;
  bottle_ColorIndexs.push_back({source, target, bottleItem1->colorIndexs, bebottleItem->colorIndexs,
                                bottleItem1->numberOfColorsInBottle, bebottleItem->numberOfColorsInBottle});
}

void GameControl::Withdraw() {
  // A pour under way would take its layers off the restored count when its tilt ends.
  if (!PdCanWithdraw()) return;
  const UndoRecord step = bottle_ColorIndexs.back();
  bottle_ColorIndexs.pop_back();
  auto at = [this](int index) -> BottleItem* {
    return index >= 0 && index < static_cast<int>(bottleList.size()) ? bottleList[static_cast<size_t>(index)].Get()
                                                                      : nullptr;
  };
  if (BottleItem* source = at(step.source)) source->RefreshColor(step.sourceColors, step.sourceCount);
  if (BottleItem* target = at(step.target)) target->RefreshColor(step.targetColors, step.targetCount);
  engine::Log::Info("Board: undo of the pour from bottle " + std::to_string(step.source) + " into bottle " +
                    std::to_string(step.target));
}

bool GameControl::PdCanWithdraw() const { return !bottle_ColorIndexs.empty() && !AnyBottleBusy(); }

bool GameControl::PdCanAddBottle() const { return !AnyBottleBusy(); }

void GameControl::AddBottle() {
  BottleItem* bottle = MakeBottle(bottlePrefab);
  if (!bottle) return;
  bottle->numberOfColorsInBottle = 0;
  bottleList.push_back(bottle);
  RefreshList();
}

void GameControl::GetFreeBottleBuff() { TimeControl::AddFreeAddBottleBuffTime(kFreeBottleBuffSeconds); }
