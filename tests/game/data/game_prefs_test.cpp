// The game's stored values over the encrypted store, and the level's way into the withdraw tasks.
#include "game/data/game_prefs.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/core/engine.h"
#include "engine/io/stores.h"
#include "framework/core/app_stores.h"
#include "framework/core/common_prefs_mgr.h"
#include "tests/engine/io/log_capture.h"
#include "tests/engine/io/temp_folder.h"
#include "withdraw/withdraw_controller.h"
#include "withdraw/withdraw_prefs.h"

namespace {

// The preferences are process-wide singletons, so what one test stores would show up in the next.
// Each test therefore runs over a store of its own in a temporary folder, with the record cleaned
// before the first read.
class GamePrefsTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the folder already exists when its path is
  // taken. The store has to be in use before the record is cleaned, or the cleaning would not
  // reach it.
  GamePrefsTest() {
    AppStores::Use(engine::Stores::Open(folder.Path()));
    CommonPrefsMgr::Instance().CleanRecord();
  }
  // The body of a destructor runs before the members are destroyed, so the store is given up while
  // its folder is still there.
  ~GamePrefsTest() override { AppStores::Use(nullptr); }

  engine::test::TempFolder folder;
  engine::Engine engine;
  GamePrefs& prefs = GamePrefs::Instance();
};

// Two defaults are not the zero of their type: the level starts at 1 and the first-entry flag at
// true. The reward kind reads as 0, which stands for none chosen.
TEST_F(GamePrefsTest, AFreshInstallReadsTheDefaults) {
  EXPECT_EQ(prefs.CurLevel(), 1);
  EXPECT_TRUE(prefs.FirstEnterGame());
  EXPECT_FALSE(prefs.PD_IsNewPlayer());
  EXPECT_EQ(prefs.NextRewardGoodsType(), GoodsType{0});
  EXPECT_EQ(prefs.CashCount(), 0.0f);
  EXPECT_EQ(prefs.CardCount(), 0.0f);
  EXPECT_EQ(prefs.CoinCount(), 0);
  EXPECT_EQ(prefs.ChestWinCount(), 0);
  EXPECT_EQ(prefs.Time_RecordFreeAddBottleBuff(), 0);
  EXPECT_FALSE(prefs.Win_FullAdGetReward());
  EXPECT_EQ(prefs.ShopBottleItemUse_id(), 0);
  EXPECT_FALSE(prefs.ToDayInGame("2024-03-01"));
}

// Each setter must create exactly the key spelled here, odd spellings included, because a renamed
// key would make values already stored on a device unreachable. The key must also be absent just
// before its setter runs, which shows that no earlier setter in the list writes it as a side
// effect.
TEST_F(GamePrefsTest, EveryValueIsStoredUnderItsKeyName) {
  // Two kinds of key are put together at run time: the day is appended to ToDayInGame and the skin
  // id to ShuoItemIsBuy, so id 105 gives ShuoItemIsBuy105.
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"PD_IsNewPlayer", [&] { prefs.SetPD_IsNewPlayer(true); }},
      {"FirstEnterGame", [&] { prefs.SetFirstEnterGame(false); }},
      {"CurLevel", [&] { prefs.SetCurLevel(3); }},
      {"NextRewardGoodsType", [&] { prefs.SetNextRewardGoodsType(GoodsType::Card); }},
      {"UIRateUsOpenCount", [&] { prefs.SetUIRateUsOpenCount(1); }},
      {"CurEnergy", [&] { prefs.SetCurEnergy(30); }},
      {"CurEnergyCount", [&] { prefs.SetCurEnergyCount(2); }},
      {"CashCount", [&] { prefs.SetCashCount(1.25f); }},
      {"CardCount", [&] { prefs.SetCardCount(40); }},
      {"CoinCount", [&] { prefs.SetCoinCount(10); }},
      {"WatchVideoSucceedTimes", [&] { prefs.SetWatchVideoSucceedTimes(1); }},
      {"WatchVideoFailedTimes", [&] { prefs.SetWatchVideoFailedTimes(1); }},
      {"PlayAdsSucceedTimes", [&] { prefs.SetPlayAdsSucceedTimes(1); }},
      {"PlayAdsFailedTimes", [&] { prefs.SetPlayAdsFailedTimes(1); }},
      {"PlayAdsIntTimes", [&] { prefs.SetPlayAdsIntTimes(1); }},
      {"UIRateOpenCount", [&] { prefs.SetUIRateOpenCount(1); }},
      {"UIRateIsOk", [&] { prefs.SetUIRateIsOk(true); }},
      {"WinRewardGetCount", [&] { prefs.SetWinRewardGetCount(1); }},
      {"ERewardGetCount", [&] { prefs.SetERewardGetCount(1); }},
      {"Win_NoRewardGetCount", [&] { prefs.SetWin_NoRewardGetCount(1); }},
      {"E_NoRewardGetCount", [&] { prefs.SetE_NoRewardGetCount(1); }},
      {"Win_FullAdGetReward", [&] { prefs.SetWin_FullAdGetReward(true); }},
      {"E_FullAdGetReward", [&] { prefs.SetE_FullAdGetReward(true); }},
      {"Time_RecordFreeAddBottleBuff", [&] { prefs.SetTime_RecordFreeAddBottleBuff(std::int64_t{1} << 33); }},
      {"PuzzlePrizesOpen", [&] { prefs.SetPuzzlePrizesOpen(true); }},
      {"H5ClickCount", [&] { prefs.SetH5ClickCount(1); }},
      {"H5PopupCount", [&] { prefs.SetH5PopupCount(1); }},
      {"IsH5Popup", [&] { prefs.SetIsH5Popup(true); }},
      {"ChestWinCount", [&] { prefs.SetChestWinCount(6); }},
      {"GameDayCount", [&] { prefs.SetGameDayCount(2); }},
      {"ToDayInGame2024-03-01", [&] { prefs.SetToDayInGame("2024-03-01", true); }},
      {"ShuoItemIsBuy105", [&] { prefs.ShopItemIsBuy(105, true, true); }},
      {"ShopBackgroundItemUse_id", [&] { prefs.SetShopBackgroundItemUse_id(202); }},
      {"ShopBottleItemUse_id", [&] { prefs.SetShopBottleItemUse_id(103); }},
      {"GiftCardABTest_Switch", [&] { prefs.SetGiftCardABTest_Switch(1); }},
  };
  for (const auto& [key, set] : cases) {
    EXPECT_FALSE(CommonPrefsMgr::Instance().HasKey(key)) << key;
    set();
    EXPECT_TRUE(CommonPrefsMgr::Instance().HasKey(key)) << key;
  }
  // 1 << 33 is 8589934592, which does not fit in 32 bits; a store that cut it down would read back
  // 0. The value 1.25 has an exact float form, so plain equality holds.
  EXPECT_EQ(prefs.Time_RecordFreeAddBottleBuff(), std::int64_t{1} << 33);
  EXPECT_EQ(prefs.CashCount(), 1.25f);
  EXPECT_EQ(prefs.NextRewardGoodsType(), GoodsType::Card);
}

TEST_F(GamePrefsTest, AStoredRewardKindOutsideTheKindsReadsAsNoneChosen) {
  // 4 lies just past the last kind and -1 just below the first; both read as 0.
  const std::pair<int, GoodsType> cases[] = {
      {0, GoodsType{0}}, {1, GoodsType::Card}, {3, GoodsType::Other1}, {4, GoodsType{0}}, {-1, GoodsType{0}}};
  for (const auto& [stored, read] : cases) {
    // A new capture for each case starts the error count at zero again.
    engine::test::LogCapture log;
    // The number goes in through the untyped store, since the typed setter takes only a GoodsType.
    CommonPrefsMgr::Instance().SetInt("NextRewardGoodsType", stored);
    EXPECT_EQ(prefs.NextRewardGoodsType(), read) << stored;
    // A stored 0 is the normal "none chosen" and logs nothing, while 4 and -1 each log one error.
    EXPECT_EQ(log.Errors().size(), read == GoodsType{0} && stored != 0 ? 1u : 0u) << stored;
  }
}

// The stored level is the larger of 1 and the given number, and the progress is one less: 7 gives
// 6, while -5 is stored as 1 and gives 0.
TEST_F(GamePrefsTest, TheStoredLevelIsAtLeastOneAndSetsTheTaskProgressToTheLevelsPassed) {
  using WithdrawComponent::WithdrawController;
  using WithdrawComponent::WithdrawPrefs;
  int notices = 0;
  // The callback holds a reference to a local counter, so it must be removed before the test
  // returns. The checks in between are EXPECTs, which do not leave the test early and skip the
  // removal.
  const int id = WithdrawController::UpdateTaskProgressNotice.Add([&] { ++notices; });
  // 0, -5 and 1 follow each other and all store 1, so the count of six notices also shows that
  // storing an unchanged level still sends one.
  const struct {
    int set, stored, progress;
  } cases[] = {{7, 7, 6}, {0, 1, 0}, {-5, 1, 0}, {1, 1, 0}, {2, 2, 1}, {401, 401, 400}};
  for (const auto& c : cases) {
    prefs.SetCurLevel(c.set);
    EXPECT_EQ(prefs.CurLevel(), c.stored) << c.set;
    EXPECT_EQ(WithdrawPrefs::Instance().TaskProgress(), c.progress) << c.set;
  }
  WithdrawController::UpdateTaskProgressNotice.Remove(id);
  EXPECT_EQ(notices, 6) << "every stored level tells the withdraw tasks";
}

// The second argument decides whether the third is stored. Without it the call only reads: 105
// stays unbought although true is passed, and once bought it stays so although false is passed.
TEST_F(GamePrefsTest, ABoughtSkinIsStoredOnlyWhenAskedTo) {
  EXPECT_FALSE(prefs.ShopItemIsBuy(105, false, true));
  EXPECT_FALSE(CommonPrefsMgr::Instance().HasKey("ShuoItemIsBuy105"));
  EXPECT_TRUE(prefs.ShopItemIsBuy(105, true, true));
  EXPECT_TRUE(prefs.ShopItemIsBuy(105, false, false));
  EXPECT_FALSE(prefs.ShopItemIsBuy(106, false, true));
}

TEST_F(GamePrefsTest, EachDayHasItsOwnFlag) {
  prefs.SetToDayInGame("2024-03-01", true);
  EXPECT_TRUE(prefs.ToDayInGame("2024-03-01"));
  EXPECT_FALSE(prefs.ToDayInGame("2024-03-02"));
}

}  // namespace
