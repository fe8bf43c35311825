#pragma once
// One redeemable card of the withdraw list.
#include <string_view>

#include "framework/core/abstract_config.h"

namespace WithdrawComponent {

/// The controller balance a card is paid from.
enum class MoneyType : int { Coin = 1, Gem = 2, SpecMoney1 = 3, SpecMoney2 = 4, Other1 = 5, Other2 = 6 };

/// A row of the card table "CardCfg" (see the file's head).
class CardCfg : public AbstractConfig {
 public:
  static constexpr std::string_view kTableName = "CardCfg";
  int Key() const override { return id; }

  /// The need in the player's local money: need times the current currency's dollar ratio (the
  /// dollar need when the currency has no row).
  double TurlyNeed() const;

  int id = 0;
  /// Dollars.
  int price = 0;
  /// The MoneyType value of the balance the card is paid from.
  int moneyType = 0;
  /// The balance a claim costs, in that balance's units.
  int need = 0;
  /// The list shows the card only when this is one of the controller's shown types.
  int showType = 1;

  BRIMFUL_JSON_FIELDS(CardCfg, id, price, moneyType, need, showType)
};

}  // namespace WithdrawComponent
