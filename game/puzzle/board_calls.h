#pragma once
// The board's calls into the game's screens and managers that live outside the puzzle: the play
// screen, the result screens, the newbie reward, the game's analytics routine, the cash-mode switch
// and the free-bottle boost. Each is one call so that it points at its real class in one line; until
// that class exists, each does the least that keeps level after level playable (noted per call).
#include <string>

#include <glm/vec2.hpp>

namespace board_calls {

/// Opens the play screen. None yet: the board plays without it.
void OpenPlayScreen();
/// Play screen: adds 30 energy; at 100 takes 100 off and opens the progress reward. For now the
/// energy is counted in the stored value alone.
void AddEnergy(bool isOpenWin);
/// Play screen: refreshes its undo and extra-bottle buttons.
void RefreshUndoAndAddButtons();
/// Play screen: refreshes the shown balances.
void RefreshCash();
/// Play screen: refreshes its withdraw progress strip.
void WithDrawProgressUpdate();
/// Play screen: shows and hides the tutorial's text.
void ShowGuideText(const std::string& text);
void CloseGuideText();
/// Play screen: seconds spent on the level so far.
float ElapsedSeconds();

/// Opens the level-win screen. For now the board is told at once that it closed again, after
/// kResultPause seconds, so the next level follows.
void OpenLevelWin();
/// Opens the newbie reward (cash mode, level 1); for now as OpenLevelWin.
void OpenNewbieReward();
/// Game time a stand-in result screen stays "open" before it closes.
inline constexpr float kResultPause = 1.5f;

/// The game's analytics record and attribution event.
void Upload(const std::string& operationCode, const std::string& entrance, const std::string& tab,
            const std::string& remark, const std::string& statisticsObject);
void UploadAf(const std::string& eventName);
/// Whether a UI element lies under the screen point (pixels, y up).
bool IsPointerOverUI(glm::vec2 screenPoint);

/// The run's cash-mode switch (on: cash mode, off: coin mode), fixed once a run by its A/B record.
bool CashModeOn();

/// Grants seconds of free extra-bottle boost.
void AddFreeAddBottleBuffTime(int seconds);

}  // namespace board_calls
