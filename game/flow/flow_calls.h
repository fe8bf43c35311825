#pragma once
// The game manager's and the module faces' calls into neighbouring work that is still being built:
// the withdraw screens. Each is one call so that it points at its real class in one line; until
// then each does the least that keeps the game playing (noted per call).
namespace flow_calls {

/// Switches off the withdraw submit dialog's own task-and-balance re-check; for now nothing.
void SwitchOffWithdrawSubmitRecheck();
/// Whether the withdraw screen is shown; for now it never is.
bool WithdrawScreenShown();

}  // namespace flow_calls
