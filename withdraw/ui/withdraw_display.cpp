/*
 * Turns prices, time spans, method codes and message keys into display text and icons. The
 * functions keep no state and look up the currency, sprite or message on each call, so a view has
 * to call again to pick up a change.
 */
#include "withdraw/ui/withdraw_display.h"

#include <cmath>
#include <cstdint>

#include "engine/base/format.h"
#include "framework/core/config_mgr.h"
#include "framework/core/res_mgr.h"
#include "withdraw/card_cfg.h"
#include "withdraw/currency_cfg.h"
#include "withdraw/withdraw_controller.h"

namespace WithdrawComponent {

std::string CardPriceText(const CardCfg& card) {
  const auto currency = WithdrawController::Instance().GetCurrencyCfg();
  // Without a currency the price appears bare and unconverted: no symbol and a ratio of 1.
  const std::string symbol = currency ? currency->currency_symbol : "";
  const double ratio = currency ? currency->from_dollar_ratio : 1.0;
  return engine::Format("{0}{1:0.##}", symbol, card.price * ratio);
}

std::string GetTimeText(double milliseconds) {
  // The span is rounded to milliseconds, then integer division drops the rest of the second:
  // 90,061,500 gives 90,061 seconds, which split into 1 day, 1 hour, 1 minute and 1 second.
  const auto total = static_cast<std::int64_t>(std::llround(milliseconds)) / 1000;
  const std::int64_t days = total / 86400, hours = total % 86400 / 3600, minutes = total % 3600 / 60,
                     seconds = total % 60;
  if (days >= 1) return engine::Format("{0}d {1:D2}h {2:D2}m {3:D2}s", days, hours, minutes, seconds);
  if (hours >= 1) return engine::Format("{0:D2}h {1:D2}m {2:D2}s", hours, minutes, seconds);
  return engine::Format("{0:D2}m {1:D2}s", minutes, seconds);
}

std::shared_ptr<engine::Sprite> MethodIcon(int payType) {
  return ResMgr::Instance().LoadSpriteWithAtlas("Altas/Collection", "method_" + std::to_string(payType));
}

std::string Message(const std::string& key) { return ConfigMgr::Instance().GetMessage(key); }

}  // namespace WithdrawComponent
