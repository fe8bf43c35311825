/*
 * Does nothing and answers false, with no state behind either call.
 */
#include "game/flow/flow_calls.h"

namespace flow_calls {

void SwitchOffWithdrawSubmitRecheck() {}

bool WithdrawScreenShown() { return false; }

}  // namespace flow_calls
