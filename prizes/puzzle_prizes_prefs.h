#pragma once
// The prize puzzle's stored state, in the encrypted preference store under keys made of
// "_PuzzlePrizes" and a name.
#include "framework/core/prefs_forwards.h"
#include <cstdint>
#include <string>
#include <string_view>

namespace PrizeGame {

/// The prize puzzle's stored state (see the file's head).
class PuzzlePrizesPrefs : public PrefsForwards {
 public:
  static PuzzlePrizesPrefs& Instance();

  static constexpr std::string_view kKeyPrefix = "_PuzzlePrizes";
  /// The stored name of one of its keys.
  static std::string GetKey(std::string_view key);


  /// JSON array of the goods ids whose first flying bubble has been shown.
  std::string LuckyBubbleInfo() { return GetString("_lucky_bubble_info_", ""); }
  void SetLuckyBubbleInfo(std::string_view json) { SetString("_lucky_bubble_info_", json); }
  /// JSON array of the bag's entries.
  std::string BagGoodsInfo() { return GetString("_bag_goods_info_", ""); }
  void SetBagGoodsInfo(std::string_view json) { SetString("_bag_goods_info_", json); }
  /// JSON array of the six bubble offers.
  std::string BubbleGoodsInfo() { return GetString("_bubble_goods_info_", ""); }
  void SetBubbleGoodsInfo(std::string_view json) { SetString("_bubble_goods_info_", json); }
  /// JSON array of the six wheel slots.
  std::string SpinGoodsInfo() { return GetString("_spin_goods_info_", ""); }
  void SetSpinGoodsInfo(std::string_view json) { SetString("_spin_goods_info_", json); }
  /// Seconds left of the wheel's refresh cooldown; 0 or less means a refresh is free.
  int LastRefreshTime() { return GetInt("_spin_last_refresh_time", 0); }
  void SetLastRefreshTime(int seconds) { SetInt("_spin_last_refresh_time", seconds); }

 private:
  PuzzlePrizesPrefs() : PrefsForwards(std::string(kKeyPrefix)) {}
};

}  // namespace PrizeGame
