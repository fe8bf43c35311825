#pragma once
// The game's calls into work that other parts of the game reach through one named seam: the game
// manager's analytics road, the cash-mode switch and the boost clock for the board, and the
// prize-puzzle and withdraw screens that are not built yet. Each is one call so that it points at
// its real class in one line; until that class exists, each does the least that keeps the game
// playing (noted per call).
#include <string>

#include <glm/vec2.hpp>

namespace board_calls {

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

/// Opens the withdraw list screen. Not built yet: only logged.
void OpenWithdrawScreen();
/// Opens the prize-puzzle screen, and the unlock dialog with the balance, the need and the tips
/// text. Not built yet: only logged.
void OpenPrizeScreen();
void OpenUnlockDialog(double have, double need, const std::string& tips);

}  // namespace board_calls
