#pragma once
// The game's reward goods. 0 stands for none chosen yet. Card and Cash are also the withdraw
// component's money types 1 and 2, so a goods kind is passed where that component expects one.
enum class GoodsType : int {
  /// Gift-card balance, CardCount.
  Card = 1,
  /// Cash balance in dollars, CashCount.
  Cash = 2,
  /// Coins, CoinCount.
  Other1 = 3,
};
