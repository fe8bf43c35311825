#pragma once
// What the board tells the screens, as callbacks it is handed: the puzzle knows no screen. Each
// one may be left empty, as in a scene without screens.
#include <functional>

struct BoardEvents {
  /// The board is built: show the play screen.
  std::function<void()> playScreenNeeded;
  /// The last pour finished the level; `newbieReward` asks for the newbie reward instead of the
  /// level-win screen.
  std::function<void(bool newbieReward)> levelWon;
  /// A newly full bottle earned energy.
  std::function<void()> energyEarned;
  /// A pour ended, so undo and the extra bottle may be offered again.
  std::function<void()> undoStateChanged;
  /// A result screen closed over the board: the balances may have changed.
  std::function<void()> balancesChanged;
  /// The next level is stored.
  std::function<void()> levelStored;
  /// Seconds the play screen has counted on this level.
  std::function<float()> elapsedSeconds;
};
