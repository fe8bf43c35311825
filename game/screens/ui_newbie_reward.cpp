/*
 * Pays a fixed reward once when its button is pressed, then lets the board move on after the close
 * animation; claimed_ links the two steps.
 */
#include "game/screens/ui_newbie_reward.h"

#include "engine/ui/text.h"
#include "framework/widgets/ui_button.h"
#include "game/data/game_prefs.h"
#include "game/flow/game_mgr.h"
#include "game/puzzle/game_control.h"
#include "game/screens/ui_game.h"

void UINewbieReward::Init() {
  // The weak pointer keeps the button's handler from holding its own view alive.
  const std::weak_ptr<UINewbieReward> self = std::static_pointer_cast<UINewbieReward>(shared_from_this());
  if (auto* button = Find<UIButton>("Panel/Bt")) button->OnClick([self](UIButton&) {
      if (auto view = self.lock()) view->Claim();
    });
  if (auto* text = Find<engine::Text>("Panel/RewardText")) text->SetText(GameMgr::GetCurrencyValue(rewardValue));
}

void UINewbieReward::Claim() {
  if (claimed_) return;
  claimed_ = true;
  GamePrefs& prefs = GamePrefs::Instance();
  // The sum is rounded, not the reward alone, so the stored balance carries no hidden remainder.
  prefs.SetCashCount(GameMgr::RoundToShown(prefs.CashCount() + rewardValue));
  // The reward and level 2 are stored in this frame: a restart during the close animation must not
  // replay level 1 and pay again.
  if (GameControl* board = GameControl::instance()) board->StoreLevelPassed();
  if (std::shared_ptr<UIGame> game = UIGame::Current()) game->RefreshCash();
  Close();
}

void UINewbieReward::AfterClose() {
  Dialog::AfterClose();
  if (!claimed_) return;
  // Cleared so that the same view can pay again if it is reopened.
  claimed_ = false;
  if (GameControl* board = GameControl::instance()) board->CloseUIWin();
}
