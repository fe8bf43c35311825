#include "withdraw/card_cfg.h"

#include "withdraw/currency_cfg.h"
#include "withdraw/withdraw_controller.h"

namespace WithdrawComponent {

double CardCfg::TurlyNeed() const {
  const std::shared_ptr<CurrencyCfg> currency = WithdrawController::Instance().GetCurrencyCfg();
  return need * (currency ? currency->from_dollar_ratio : 1.0);
}

}  // namespace WithdrawComponent
