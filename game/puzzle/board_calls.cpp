/*
 * Forwards the board's analytics, pointer, cash-mode and boost calls one for one to Utils,
 * GiftCardABTest and TimeControl, and keeps no state between calls.
 */
#include "game/puzzle/board_calls.h"

#include "game/flow/ab/gift_card_ab_test.h"
#include "game/flow/time_control.h"
#include "game/flow/utils.h"

namespace board_calls {

void Upload(const std::string& operationCode, const std::string& entrance, const std::string& tab,
            const std::string& remark, const std::string& statisticsObject) {
  Utils::Upload(operationCode, entrance, tab, remark, statisticsObject);
}

void UploadAf(const std::string& eventName) { Utils::UploadAf(eventName); }

// The hit test returns a list of elements, so an empty list means the point is clear.
bool IsPointerOverUI(glm::vec2 screenPoint) { return !Utils::IsPointerOverUI(screenPoint).empty(); }

bool CashModeOn() { return GiftCardABTest::Instance().bSwitch; }

void AddFreeAddBottleBuffTime(int seconds) { TimeControl::AddFreeAddBottleBuffTime(seconds); }

}  // namespace board_calls
