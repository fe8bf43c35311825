#pragma once
// The board's calls into the game manager and the A/B records, in one place: the analytics road,
// the pointer test, the cash-mode switch and the boost clock.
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

}  // namespace board_calls
