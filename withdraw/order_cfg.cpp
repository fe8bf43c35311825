#include "withdraw/order_cfg.h"

#include "engine/base/random.h"

namespace WithdrawComponent {

int OrderCfg::GetDeliveryNum() const {
  if (IsTheLast()) return 0;
  return engine::Random::Shared().Range(deliveryNumMin, deliveryNumMax);
}

}  // namespace WithdrawComponent
