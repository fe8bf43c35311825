#pragma once

namespace WithdrawComponent {

/// Registers the withdraw component's scene types for templates and scenes.
void RegisterWithdrawComponents();

}  // namespace WithdrawComponent
