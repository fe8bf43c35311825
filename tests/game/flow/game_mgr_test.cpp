/*
 * Exercises the game manager without a phone, on a fixed clock and a temporary store. Starting it
 * passes the level progress to the withdraw tasks, a claim notice raised by the withdraw side
 * changes the balances, and scene adverts go through a pacing record. As no simulated phone is
 * started, advert requests are followed through the stored play counts. The boost tests need no
 * manager and work on the stored end time directly. Preferences and pacing are singletons, so
 * tests set the values they rely on.
 */
#include "game/flow/game_mgr.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/wall_clock.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/io/stores.h"
#include "framework/core/app_stores.h"
#include "framework/core/common_prefs_mgr.h"
#include "game/data/game_prefs.h"
#include "game/flow/ab/ad_inter_ab_test.h"
#include "game/flow/time_control.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/framework/core/log_capture.h"
#include "tests/game/game_start.h"
#include "withdraw/card_cfg.h"
#include "withdraw/task_cfg.h"
#include "withdraw/withdraw_controller.h"
#include "withdraw/withdraw_mgr.h"
#include "withdraw/withdraw_prefs.h"

namespace {

constexpr std::int64_t kNowUtc = 1767225600000;  // 2026-01-01 00:00 UTC

class GameMgrTest : public ::testing::Test {
 protected:
  // Time stands still at kNowUtc in a zone without offset, so ends and intervals can be compared
  // exactly. The clock source, zone and stores are static, and the destructor has to hand them
  // back.
  GameMgrTest() {
    game_testing::RegisterAllComponentsOnce();
    engine::WallClock::SetUtcSource([] { return kNowUtc; });
    engine::WallClock::SetZoneOffset(0);
    AppStores::Use(engine::Stores::Open(folder.Path()));
    CommonPrefsMgr::Instance().CleanRecord();
  }
  ~GameMgrTest() override {
    AppStores::Use(nullptr);
    engine::WallClock::SetUtcSource(nullptr);
    engine::WallClock::SetZoneOffset(std::nullopt);
  }

  /// A scene object with the manager, started.
  GameMgr& StartManager() {
    engine::GameObject::Create("GameMgr")->AddComponent<GameMgr>();
    engine.RunFrame();
    return *GameMgr::instance();
  }

  // The clock counts milliseconds while the boost end is stored in seconds, so 1767225600000
  // becomes 1767225600.
  static std::int64_t NowSeconds() { return kNowUtc / 1000; }

  engine::test::TempFolder folder;
  framework_testing::LogCapture log;
  engine::Engine engine;
};

TEST_F(GameMgrTest, StartingMarksTheGameEnteredAndHandsTheLevelsPassedToTheWithdrawTasks) {
  // The level is set before the start because the manager hands it over while starting. Being on
  // level 7 means six levels are passed, hence a progress of 6.
  GamePrefs::Instance().SetCurLevel(7);
  StartManager();
  EXPECT_FALSE(GamePrefs::Instance().FirstEnterGame());
  EXPECT_EQ(WithdrawComponent::WithdrawPrefs::Instance().TaskProgress(), 6);
}

TEST_F(GameMgrTest, ASecondManagerRemovesItselfAndTheWithdrawClockStartsOnce) {
  GameMgr& first = StartManager();
  engine::GameObject* copy = engine::GameObject::Create("GameMgr");
  copy->AddComponent<GameMgr>();
  // The copy has to run its start before it can be judged. Both objects have the same name, so
  // finding the first one by name shows that the whole second object went, not just its component.
  engine.RunFrame();
  EXPECT_EQ(GameMgr::instance(), &first);
  EXPECT_EQ(engine::GameObject::Find("GameMgr"), first.gameObject()) << "the copy's object is gone";
  EXPECT_NE(first.gameObject()->GetComponent<WithdrawComponent::WithdrawMgr>(), nullptr);
}

TEST_F(GameMgrTest, ACashClaimTakesItsNeedFromTheCashAndPushesBothBalancesToTheWithdrawComponent) {
  StartManager();
  GamePrefs& prefs = GamePrefs::Instance();
  prefs.SetCashCount(62.5f);
  prefs.SetCardCount(8);
  WithdrawComponent::CardCfg card;
  // Money type 2 is paid from the cash: 62.5 less the need of 50 leaves 12.5. The card balance
  // stays 8 but is pushed too, so the withdraw component ends with 12.5 as Gem and 8 as Coin.
  card.moneyType = 2;
  card.need = 50;
  WithdrawComponent::WithdrawController::GetTaskCallBackNotice.Raise(card, WithdrawComponent::TaskCfg{});
  EXPECT_FLOAT_EQ(prefs.CashCount(), 12.5f);
  EXPECT_FLOAT_EQ(prefs.CardCount(), 8);
  EXPECT_FLOAT_EQ(WithdrawComponent::WithdrawController::Instance().Gem(), 12.5f);
  EXPECT_FLOAT_EQ(WithdrawComponent::WithdrawController::Instance().Coin(), 8);

  // The interstitial is asked for in a later frame, not inside the notice, and counts as one
  // failed play.
  engine.RunFrame();
  EXPECT_EQ(prefs.PlayAdsFailedTimes(), 1) << "once the withdraw screen is closed, option 4 asks for an interstitial";
}

TEST_F(GameMgrTest, AClaimOfAnotherMoneyTypeLeavesBothBalances) {
  StartManager();
  GamePrefs& prefs = GamePrefs::Instance();
  prefs.SetCashCount(20);
  prefs.SetCardCount(20);
  WithdrawComponent::CardCfg card;
  // Type 3 belongs to neither balance. Both hold 20, more than the need of 5, so a deduction from
  // the wrong one would show.
  card.moneyType = 3;
  card.need = 5;
  WithdrawComponent::WithdrawController::GetTaskCallBackNotice.Raise(card, WithdrawComponent::TaskCfg{});
  EXPECT_FLOAT_EQ(prefs.CashCount(), 20);
  EXPECT_FLOAT_EQ(prefs.CardCount(), 20);
}

TEST_F(GameMgrTest, ThePacingRecordOfTheRunDecidesWhichRestartsAskForAnInterstitial) {
  GameMgr& manager = StartManager();
  AdInterABTest& pacing = AdInterABTest::Instance();
  // Options count from 1, so option 3 uses the third entry: three calls or 1000 seconds. The clock
  // is fixed and the last play is set to now, so the interval cannot pass and the calls alone
  // decide.
  pacing.ad_split = {0, 0, 1000, 0};
  pacing.ad_condition = {0, 0, 3, 0};
  pacing.ad_switch = {true, true, true, true};
  // The pacing record is a singleton, so counts from earlier calls have to go or the third restart
  // would not be the third call.
  pacing.playAdsTimes.clear();
  pacing.lastPlayAdsTimes.clear();
  pacing.AdsLastPlayTime = DateTime{engine::WallClock::NowLocal()};
  GamePrefs& prefs = GamePrefs::Instance();
  std::vector<int> asked;
  for (int i = 0; i < 4; ++i) {
    manager.TryPlaySceneAds(3, "reset");
    // Adding successes and failures counts the requests whatever became of them. The sum stays 0
    // for two restarts, rises at the third, and stays at the fourth, which is one call past the
    // last show.
    asked.push_back(prefs.PlayAdsSucceedTimes() + prefs.PlayAdsFailedTimes());
  }
  EXPECT_EQ(asked, (std::vector<int>{0, 0, 1, 1})) << "the third restart asks, the fourth waits for three more";
  EXPECT_EQ(pacing.getLastPlayAdsTimes(3), 3);
}

TEST_F(GameMgrTest, TheBoostExtendsARunningEndAndRestartsAnExpiredOneFromNow) {
  GamePrefs& prefs = GamePrefs::Instance();
  // The new end is the later of the stored end and now, plus the added time. An end 50 seconds ago
  // gives now + 3600; an end in 600 seconds gives now + 4200.
  prefs.SetTime_RecordFreeAddBottleBuff(NowSeconds() - 50);
  TimeControl::AddFreeAddBottleBuffTime(3600);
  EXPECT_EQ(prefs.Time_RecordFreeAddBottleBuff(), NowSeconds() + 3600) << "an expired boost ends an hour from now";
  EXPECT_EQ(TimeControl::GetFreeAddBottleBuffTime(), 3600);

  prefs.SetTime_RecordFreeAddBottleBuff(NowSeconds() + 600);
  TimeControl::AddFreeAddBottleBuffTime(3600);
  EXPECT_EQ(prefs.Time_RecordFreeAddBottleBuff(), NowSeconds() + 4200) << "ten minutes left end 70 minutes from now";

  prefs.SetTime_RecordFreeAddBottleBuff(NowSeconds());
  TimeControl::AddFreeAddBottleBuffTime(60);
  EXPECT_EQ(TimeControl::GetFreeAddBottleBuffTime(), 60) << "a boost ending this second counts as over";
}

}  // namespace
