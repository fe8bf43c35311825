#pragma once
// The game's stored values, one accessor pair per key of the encrypted preference store; the key
// is the accessor's name. A key never written reads as its default. Holds no state of its own.
#include "framework/core/prefs_forwards.h"
#include <cstdint>
#include <string>
#include <string_view>

#include "game/data/goods_type.h"

class GamePrefs : public PrefsForwards {
  // The value types of the accessors below, by the name of their typed access.
  using IntValue = int;
  using BoolValue = bool;
  using FloatValue = float;
  using LongValue = std::int64_t;

 public:
  static GamePrefs& Instance();

  /// Wipes the whole preference store: every module's values go.
  void DeleteAll();
  /// Writes the store to disk now.
  void SaveRecord();

  /// The level being played, from 1.
  int CurLevel() { return GetInt("CurLevel", 1); }
  /// Stores the level (1 for anything below 2) and sets the withdraw task progress to level - 1.
  void SetCurLevel(int value);

  /// Whether the shop skin was bought; with isSave true the flag is first stored as `value`.
  bool ShopItemIsBuy(int id, bool isSave, bool value);
  /// Whether the day (as the day-text routine writes it, "2024-03-01") has been counted in GameDayCount.
  bool ToDayInGame(std::string_view day) { return GetBool(DayKey(day), false); }
  void SetToDayInGame(std::string_view day, bool value) { SetBool(DayKey(day), value); }

  // Keys with plain accessors: kind of value, name (= key), default.
#define GAME_PREF(Type, Name, Default)                   \
  Type##Value Name() { return Get##Type(#Name, Default); } \
  void Set##Name(Type##Value value) { Set##Type(#Name, value); }

  /// Set when the loading screen first switches to the game scene.
  GAME_PREF(Bool, PD_IsNewPlayer, false)
  /// Cleared whenever the game manager starts.
  GAME_PREF(Bool, FirstEnterGame, true)
  /// Showings of the rating dialog, sent with its analytics records.
  GAME_PREF(Int, UIRateUsOpenCount, 0)
  /// Energy points of cash mode.
  GAME_PREF(Int, CurEnergy, 0)
  /// Full bottles of the current level that already earned energy.
  GAME_PREF(Int, CurEnergyCount, 0)
  /// Cash balance, in dollars.
  GAME_PREF(Float, CashCount, 0.0f)
  /// Gift-card balance.
  GAME_PREF(Float, CardCount, 0.0f)
  /// Coins, spent in the shop.
  GAME_PREF(Int, CoinCount, 0)
  /// Rewarded videos watched and failed, interstitials shown and not: the analytics counts.
  GAME_PREF(Int, WatchVideoSucceedTimes, 0)
  GAME_PREF(Int, WatchVideoFailedTimes, 0)
  GAME_PREF(Int, PlayAdsSucceedTimes, 0)
  GAME_PREF(Int, PlayAdsFailedTimes, 0)
  /// Rewarded videos completed plus interstitials shown.
  GAME_PREF(Int, PlayAdsIntTimes, 0)
  /// Counted beside UIRateUsOpenCount; nothing else reads it.
  GAME_PREF(Int, UIRateOpenCount, 0)
  /// Set once the player gave five stars and went to the store page.
  GAME_PREF(Bool, UIRateIsOk, false)
  /// Level-win rewards taken.
  GAME_PREF(Int, WinRewardGetCount, 0)
  /// Progress (energy) rewards taken.
  GAME_PREF(Int, ERewardGetCount, 0)
  /// Level-win rewards taken without an advert, towards the free double.
  GAME_PREF(Int, Win_NoRewardGetCount, 0)
  /// The same for progress (energy) rewards.
  GAME_PREF(Int, E_NoRewardGetCount, 0)
  /// A level-win screen with a free double paid by an interstitial is due.
  GAME_PREF(Bool, Win_FullAdGetReward, false)
  /// The same for progress (energy) rewards.
  GAME_PREF(Bool, E_FullAdGetReward, false)
  /// End of the free extra-bottle boost, in whole seconds.
  GAME_PREF(Long, Time_RecordFreeAddBottleBuff, 0)
  /// Once true, stays true.
  GAME_PREF(Bool, PuzzlePrizesOpen, false)
  /// Offer-wall openings from its button and from its popup, sent with their analytics records.
  GAME_PREF(Int, H5ClickCount, 0)
  GAME_PREF(Int, H5PopupCount, 0)
  /// Read and written by nothing.
  GAME_PREF(Bool, IsH5Popup, false)
  /// Level wins towards the next chest, 0 to 6.
  GAME_PREF(Int, ChestWinCount, 0)
  /// Distinct days on which the game was launched.
  GAME_PREF(Int, GameDayCount, 0)
  /// Background skin in use; 0 is the default background.
  GAME_PREF(Int, ShopBackgroundItemUse_id, 0)
  /// Bottle skin in use; 0 is the default bottle.
  GAME_PREF(Int, ShopBottleItemUse_id, 0)
  /// Read and written by nothing; the run's mode lives in the cash-mode record.
  GAME_PREF(Int, GiftCardABTest_Switch, 0)
#undef GAME_PREF

  /// Goods kind of the next progress reward; none (0) until one is drawn, and for a stored value
  /// outside the kinds (logged).
  GoodsType NextRewardGoodsType();
  void SetNextRewardGoodsType(GoodsType value) { SetInt("NextRewardGoodsType", static_cast<int>(value)); }

 private:
  GamePrefs() = default;
  static std::string DayKey(std::string_view day) { return "ToDayInGame" + std::string(day); }
};
