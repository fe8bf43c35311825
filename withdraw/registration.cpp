#include "withdraw/registration.h"

#include "engine/core/component_registry.h"
#include "withdraw/withdraw_mgr.h"

namespace WithdrawComponent {

void RegisterWithdrawComponents() { engine::ComponentRegistry::Register<WithdrawMgr>("WithdrawMgr"); }

}  // namespace WithdrawComponent
