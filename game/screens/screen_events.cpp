/*
 * Connects the board, the tutorial and the game manager to the screens by filling their static
 * hooks with callbacks. Each callback looks its screen up when it is called, so it holds no screen
 * that a reload could replace, and without one it does nothing or returns null or 0.
 * HandScreenEvents has to run before a board is created, as that is when the board is handed its
 * events.
 */
#include "game/screens/screen_events.h"

#include <memory>

#include "framework/ui/ui_mgr.h"
#include "game/flow/game_mgr.h"
#include "game/puzzle/game_control.h"
#include "game/puzzle/guide_control.h"
#include "game/screens/ui_game.h"
#include "game/screens/ui_newbie_reward.h"
#include "game/screens/ui_win.h"

namespace {

// Runs a play-screen member on the play screen, when there is one.
template <class... Args>
auto OnPlayScreen(void (UIGame::*member)(Args...)) {
  return [member](Args... args) {
    if (std::shared_ptr<UIGame> screen = UIGame::Current()) ((*screen).*member)(args...);
  };
}

void OpenWinScreen(bool newbieReward) {
  if (newbieReward) {
    if (auto newbie = UIMgr::GetView<UINewbieReward>()) newbie->Open();
  } else if (auto win = UIMgr::GetView<UIWinLevel>()) {
    win->Open(true);
  }
}

}  // namespace

void HandScreenEvents() {
  BoardEvents& board = GameControl::screenEvents;
  board.playScreenNeeded = [] {
    if (std::shared_ptr<UIGame> screen = UIGame::Current()) screen->Open();
  };
  board.levelWon = OpenWinScreen;
  // The event has no argument but AddEnergy takes a flag, so this wrapper supplies false.
  board.energyEarned = [] { OnPlayScreen(&UIGame::AddEnergy)(false); };
  board.undoStateChanged = OnPlayScreen(&UIGame::RefreshWABt);
  board.balancesChanged = OnPlayScreen(&UIGame::RefreshCash);
  board.levelStored = OnPlayScreen(&UIGame::WithDrawProgressUpdate);
  board.elapsedSeconds = [] {
    std::shared_ptr<UIGame> screen = UIGame::Current();
    return screen ? screen->T() : 0.0f;
  };

  GuideControl::text = {OnPlayScreen(&UIGame::ShowGuideText), OnPlayScreen(&UIGame::CloseGuideText)};

  GameMgr::ScreenHooks& mgr = GameMgr::screenHooks;
  mgr.bubbleParent = []() -> engine::Transform* {
    std::shared_ptr<UIGame> screen = UIGame::Current();
    return screen ? screen->root() : nullptr;
  };
  mgr.balancesChanged = OnPlayScreen(&UIGame::RefreshCash);
  mgr.withdrawProgressChanged = OnPlayScreen(&UIGame::WithDrawProgressUpdate);
}
