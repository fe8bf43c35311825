#include "game/flow/flow_calls.h"

namespace flow_calls {

void SwitchOffWithdrawSubmitRecheck() {}

bool WithdrawScreenShown() { return false; }
void StartLuckyBubble(int /*seconds*/, int /*option*/) {}

}  // namespace flow_calls
