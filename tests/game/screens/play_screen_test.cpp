// The play screen on the board: level number and time, free undos then videos, undo refused while a
// bottle is busy, restart, the extra bottle with and without the boost, the energy step, and the
// card-need routines the reward screens read.
#include <gtest/gtest.h>

#include "framework/widgets/ui_button.h"
#include "game/flow/ab/ad_inter_ab_test.h"
#include "framework/core/config_mgr.h"
#include "game/screens/ui_game.h"
#include "game/screens/ui_newbie_reward.h"
#include "game/screens/ui_win.h"
#include "screens_fixture.h"
#include "withdraw/withdraw_prefs.h"

namespace board_test {
namespace {

using Layers_ = std::vector<int>;

// No advert is ready in these tests, so every video asked for fails at once: a request shows as a
// failed video, and its reward is not granted.
class PlayScreen : public ScreensFixture {
 protected:
  // Reads a running total from the preferences, so the tests compare it with the number of
  // requests made since they began.
  static int VideoRequests() { return GamePrefs::Instance().WatchVideoFailedTimes(); }
};

TEST_F(PlayScreen, ShowsTheLevelAndCountsTheSecondsWhileTheLevelRuns) {
  Play(7);
  EXPECT_EQ(UIMgr::GetState<UIGame>(), EViewState::Open);
  EXPECT_EQ(TextOf<UIGame>("Panel/Lv/LvText1"), "7");
  EXPECT_EQ(TextOf<UIGame>("Panel/TimeText"), "00s");
  // The extra 0.05 carries the clock past its third second even if the frame steps do not add up
  // exactly.
  engine.RunSeconds(3.05);
  EXPECT_EQ(TextOf<UIGame>("Panel/TimeText"), "03s");
  Board()->SetIsGameOver(true);
  engine.RunSeconds(2);
  // About two more seconds have run by now, yet the count is still 3.
  EXPECT_FLOAT_EQ(Screen().T(), 3) << "the clock stops once the level is over";
  EXPECT_TRUE(Shown<UIGame>("Panel/ShopBt")) << "coin mode shows the shop";
  EXPECT_FALSE(Shown<UIGame>("Panel/Energy")) << "coin mode has no energy bar";
}

TEST_F(PlayScreen, FiveUndosAreFreeTheSixthNeedsAVideoAndANewLevelGivesFiveAgain) {
  Play(2);
  // Layers are listed from the bottom up, so the 2 lies on top of the first bottle: pouring 0 into
  // 1 leaves {1} and {2}.
  Arrange({{1, 2}, {}, {3}});
  for (int i = 0; i < 5; ++i) {
    // Every undo restores the board, so each round can make the same pour. The free count goes 4,
    // 3, 2, 1, 0.
    Pour(0, 1);
    TapUi<UIGame>("Panel/BottomPanel/Withdraw");
    RunUntilIdle();
    EXPECT_EQ(Layers(0), (Layers_{1, 2})) << "free undo " << i + 1 << " restored the pour";
    EXPECT_EQ(Screen().WithdrawCount(), 4 - i);
  }
  EXPECT_EQ(VideoRequests(), 0);
  Pour(0, 1);
  TapUi<UIGame>("Panel/BottomPanel/Withdraw");
  RunUntilIdle();
  EXPECT_EQ(VideoRequests(), 1) << "the sixth undo asked for a video";
  EXPECT_EQ(Layers(0), (Layers_{1})) << "a failed video undoes nothing";
  EXPECT_TRUE(Shown<UIGame>("Panel/BottomPanel/Withdraw/Ad"));
  EXPECT_FALSE(Shown<UIGame>("Panel/BottomPanel/Withdraw/Text"));

  // Starting another level refills the free undos and swaps the video mark for the number again.
  Play(3);
  EXPECT_EQ(Screen().WithdrawCount(), 5);
  EXPECT_EQ(TextOf<UIGame>("Panel/BottomPanel/Withdraw/Text"), "5");
  EXPECT_FALSE(Shown<UIGame>("Panel/BottomPanel/Withdraw/Ad"));
}

TEST_F(PlayScreen, UndoAndTheExtraBottleWaitWhileABottleIsBusy) {
  Play(2);
  Arrange({{1, 2}, {}, {3}});
  // Two plain taps start the pour without waiting for it to end, so the board is busy for the
  // calls below.
  Tap(0);
  Tap(1);
  ASSERT_FALSE(Board()->PdCanWithdraw()) << "the pour is under way";
  // The handlers are called directly, so it is their own refusal that is tested and not a disabled
  // button.
  Screen().UndoClick();
  Screen().AddBottleClick();
  EXPECT_EQ(Screen().WithdrawCount(), 5) << "a refused undo uses no free undo";
  EXPECT_EQ(Board()->bottleList.size(), 3u);
  RunUntilIdle();
  EXPECT_EQ(Layers(1), (Layers_{2}));
  // Refreshed by hand so that the button's state is current when it is read.
  Screen().RefreshWABt();
  EXPECT_TRUE(Element<UIGame>("Panel/BottomPanel/Withdraw")->GetComponent<UIButton>()->interactable());
}

TEST_F(PlayScreen, TheExtraBottleIsFreeDuringTheBoostAndElseCostsAVideo) {
  Play(2);
  const size_t before = Board()->bottleList.size();
  Screen().AddBottleClick();
  engine.RunFrame();
  EXPECT_EQ(VideoRequests(), 1);
  EXPECT_EQ(Board()->bottleList.size(), before) << "a failed video adds no bottle";
  Board()->GetFreeBottleBuff();
  // A little over a second, because the badge may take up to a second to show.
  engine.RunSeconds(1.1);
  EXPECT_TRUE(Shown<UIGame>("Panel/FreeBottleBuff")) << "the boost badge shows within a second";
  EXPECT_FALSE(Shown<UIGame>("Panel/BottomPanel/AddBottle/AdImg"));
  TapUi<UIGame>("Panel/BottomPanel/AddBottle");
  EXPECT_EQ(Board()->bottleList.size(), before + 1);
  // Still the one request made before the boost.
  EXPECT_EQ(VideoRequests(), 1) << "no video during the boost";
}

TEST_F(PlayScreen, TheExtraBottleCannotBePressedOnTheTutorialLevel) {
  Play(1);
  EXPECT_FALSE(Element<UIGame>("Panel/BottomPanel/AddBottle")->GetComponent<UIButton>()->interactable());
  EXPECT_TRUE(Shown<UIGame>("Panel/GuideText"));
}

TEST_F(PlayScreen, TheTutorialTextFollowsItsStepsAndLeavesWithThePour) {
  GiftCardABTest::Instance().Reset0(true);  // cash mode: the win opens the newbie reward
  Play(1);
  EXPECT_EQ(TextOf<UIGame>("Panel/GuideText"), ConfigMgr::Instance().GetMessage("step1"));
  Tap(0);
  EXPECT_EQ(TextOf<UIGame>("Panel/GuideText"), ConfigMgr::Instance().GetMessage("step2"));
  // A second tap on the same bottle puts it down again instead of pouring.
  Tap(0);
  EXPECT_EQ(TextOf<UIGame>("Panel/GuideText"), ConfigMgr::Instance().GetMessage("step1")) << "lowered: back to step 1";
  // This one pour wins the level, which opens the reward dialog.
  Pour(0, 1);
  EXPECT_EQ(UIMgr::GetState<UINewbieReward>(), EViewState::Open);
  EXPECT_FALSE(Shown<UIGame>("Panel/GuideText")) << "no tutorial text under the reward dialog";
}

TEST_F(PlayScreen, RestartBuildsTheSameLevelAgainAndAsksForTheResetInterstitial) {
  Play(4);
  const std::vector<int> first = Layers(0);
  // The pour into the last bottle changes bottle 0, so finding its first layers again proves that
  // the level was rebuilt.
  Pour(0, static_cast<int>(Board()->bottleList.size()) - 1);
  // This reference turns false when its object is destroyed, which is how the test tells a
  // reloaded scene from a board merely reset in place.
  const engine::Ref<GameControl> before = Board();
  // Taken before the restart, so the check below looks at the increase and not at an absolute
  // count.
  const int paced = AdInterABTest::Instance().getPlayAdsTimes(3);
  TapUi<UIGame>("Panel/BottomPanel/Restart");
  engine.RunFrame();
  EXPECT_FALSE(before) << "the scene was loaded again";
  ASSERT_NE(Board(), nullptr);
  EXPECT_EQ(GamePrefs::Instance().CurLevel(), 4);
  EXPECT_EQ(Layers(0), first) << "the level starts over";
  EXPECT_EQ(AdInterABTest::Instance().getPlayAdsTimes(3), paced + 1) << "the restart counts towards option 3's pace";
}

TEST_F(PlayScreen, CashModeEnergyOpensTheProgressRewardAtAHundred) {
  GiftCardABTest::Instance().Reset0(true);
  // Each step adds 30, so 80 becomes 110 and crosses the hundred on the first call.
  GamePrefs::Instance().SetCurEnergy(80);
  Play(2);
  EXPECT_TRUE(Shown<UIGame>("Panel/Energy"));
  EXPECT_FALSE(Shown<UIGame>("Panel/ShopBt"));
  Screen().AddEnergy(false);
  EXPECT_EQ(GamePrefs::Instance().CurEnergy(), 110) << "the 100 stay stored until the reward is taken";
  EXPECT_EQ(UIMgr::GetState<UIWin>(), EViewState::Open);
  // 140 is still over the hundred, but the reward already open accounts for it.
  Screen().AddEnergy(false);
  EXPECT_EQ(GamePrefs::Instance().CurEnergy(), 140);
  EXPECT_EQ(UIMgr::GetState<UIWin>(), EViewState::Open) << "the waiting reward's 100 do not open another";
  engine.RunSeconds(0.5);
  // Taking the reward subtracts 100 and keeps the rest: 140 becomes 40.
  TapUi<UIWin>("Panel/AdBt");
  EXPECT_EQ(GamePrefs::Instance().CurEnergy(), 40) << "they leave with it";
  engine.RunSeconds(0.5);
  // Set so that one step ends at 90, just short of the threshold. A reward opening here would mean
  // that the state of the previous one was left behind.
  GamePrefs::Instance().SetCurEnergy(60);
  Screen().AddEnergy(false);
  EXPECT_EQ(GamePrefs::Instance().CurEnergy(), 90);
  EXPECT_EQ(UIMgr::GetState<UIWin>(), EViewState::Close) << "90 opens nothing";
}

TEST_F(PlayScreen, TheCardNeedIsTheSmallestOpenCardAndTheLargestOnceAllAreTaken) {
  Play(2);
  using WithdrawComponent::WithdrawPrefs;
  constexpr int kCard = static_cast<int>(GoodsType::Card);
  EXPECT_EQ(UIGame::GetCardCfgMaxNeed(kCard), 500);
  // Each saved task takes one more card out of the choice, so the need climbs from 500 to 1000.
  WithdrawPrefs::Instance().SaveWithDrawTask({1, 1, 1, 0});
  EXPECT_EQ(UIGame::GetCardCfgMaxNeed(kCard), 1000) << "a card with a task no longer counts";
  WithdrawPrefs::Instance().SaveWithDrawTask({3, 2, 1, 0});
  WithdrawPrefs::Instance().SaveWithDrawTask({5, 3, 1, 0});
  // No card without a task is left, so the largest need is the fallback, while the lookup for an
  // open card on the next line finds nothing.
  EXPECT_EQ(UIGame::GetCardCfgMaxNeed(kCard), 2500);
  EXPECT_EQ(UIGame::GetCardCfgMaxNeed_TaskId0(kCard), nullptr);
}

TEST(PrizeUnlockEntrance, TheEntranceIsTheWholePercentHeldFromOneToAHundred) {
  struct Case {
    float cash, need;
    int entrance;
  } cases[] = {{0.3f, 2.0f, 15}, {0, 2.0f, 1}, {5, 2.0f, 100}};
  for (const Case& c : cases) EXPECT_EQ(UIGame::UnlockEntrance(c.cash, c.need), c.entrance) << c.cash;
}

}  // namespace
}  // namespace board_test
