// The result screens: the reward of each goods kind in each mode, the stored pacing of free
// doubles with the interstitial that pays for one, a failed video, the chest after six wins with its
// free and paid chests (the offer wall may stand in for its video), the newbie reward, and one pour
// that opens two screens advancing the level once.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/format.h"
#include "framework/widgets/ui_button.h"
#include "game/flow/ab/ad_inter_ab_test.h"
#include "game/flow/ab/h5_ab_test.h"
#include "game/flow/game_mgr.h"
#include "game/screens/ui_chest_win.h"
#include "game/screens/ui_newbie_reward.h"
#include "game/screens/ui_win.h"
#include "game/screens/win_reward.h"
#include "net/core/net_layer_prefs.h"
#include "net/services/osprey_uploader.h"
#include "screens_fixture.h"

namespace board_test {
namespace {

using win_reward::Pacing;

// Wins are produced for real: a test arranges a nearly solved board, pours once and lets simulated
// time run until the result screen has opened. It then taps buttons by path and compares the
// screen's texts with the balances, counters and level stored in GamePrefs. Preferences and A/B
// switches are singletons shared with the game, so a test sets the ones it depends on before the
// win. The rules in win_reward are also called directly, without a screen, where a table of inputs
// says more than a played level.
class ResultScreens : public ScreensFixture {
 protected:
  /// Solves the arranged board with one pour and lets the screens pop in.
  void WinWithOnePour() {
    // The single unit in bottle 1 goes on top of the three of the same colour in bottle 0. That
    // fills bottle 0 and empties bottle 1, so one pour ends the level.
    Arrange({{1, 1, 1}, {1}, {}});
    Pour(1, 0);
    engine.RunSeconds(0.5);
  }
};

TEST_F(ResultScreens, CoinModePaysTenOrTwentyAndTwentyFiveOrFiftyOnAMysteryLevel) {
  // Level 2 stands for an ordinary level and level 5 for a mystery one. The advert button shows
  // the full doubled amount, not the extra: 25 becomes +50, and 50 is what must arrive.
  struct Case {
    int level;
    const char* plain;
    const char* advert;
    int coinsAfterAdvert;
  } cases[] = {{2, "+10", "+20", 20}, {5, "+25", "+50", 50}};
  for (const Case& c : cases) {
    // The balance starts at zero in each round, so the coins read at the end are this reward
    // alone.
    GamePrefs::Instance().SetCoinCount(0);
    Play(c.level);
    WinWithOnePour();
    ASSERT_EQ(UIMgr::GetState<UIWinLevel>(), EViewState::Open) << c.level;
    EXPECT_EQ(TextOf<UIWinLevel>("Panel/RewardText"), c.plain);
    EXPECT_EQ(TextOf<UIWinLevel>("Panel/AdBt/Layout/Text"), c.advert);
    EXPECT_TRUE(Shown<UIWinLevel>("Panel/Other"));
    EXPECT_FALSE(Shown<UIWinLevel>("Panel/Fill")) << "coins have no withdraw bar";
    EXPECT_FALSE(UIMgr::GetView<UIWinLevel>()->VideoShown()) << "a fresh player's first rewards double for free";
    TapUi<UIWinLevel>("Panel/AdBt");
    engine.RunSeconds(0.5);
    EXPECT_EQ(GamePrefs::Instance().CoinCount(), c.coinsAfterAdvert);
    EXPECT_EQ(GamePrefs::Instance().CurLevel(), c.level + 1) << "closing the screen went on to the next level";
  }
}

TEST_F(ResultScreens, CashModeDrawsGiftCardsAndCashWithinTheirTableRows) {
  // True makes the game pay cash and gift cards; false, further down, brings back the coin kind
  // Other1.
  GiftCardABTest::Instance().Reset0(true);
  Play(2);
  // The amounts are drawn within a range, so the draw is repeated to give a value out of range
  // several chances to show.
  for (int i = 0; i < 20; ++i) {
    const win_reward::Draw card = win_reward::ScreenReward(GoodsType::Card, true, false);
    EXPECT_GE(card.reward, 15);
    EXPECT_LE(card.reward, 25);
    EXPECT_EQ(card.reward, static_cast<int>(card.reward)) << "gift cards are whole";
    // adReward is the extra share on top of the plain reward, not the total factor. With a card
    // reward of 15 and adReward 1 the advert text reads +30.
    EXPECT_FLOAT_EQ(card.adReward, 1) << "the advert doubles gift cards";
    EXPECT_EQ(card.adText, engine::Format("+{0}", 2 * static_cast<int>(card.reward)));
    const win_reward::Draw cash = win_reward::ScreenReward(GoodsType::Cash, true, false);
    // The bounds work out to 0.12 and 0.18. The 1e-6 on either side absorbs float rounding at the
    // edges.
    EXPECT_GE(cash.reward, 0.05f * 3 * 0.8f - 1e-6f);
    EXPECT_LE(cash.reward, 0.05f * 3 * 1.2f + 1e-6f);
    EXPECT_GE(cash.adReward, 1);
    EXPECT_LE(cash.adReward, 2);
    EXPECT_EQ(cash.rewardText.substr(0, 2), "+$");
    const win_reward::Draw chest = win_reward::ChestReward(GoodsType::Other1, true);
    EXPECT_GE(chest.reward, 10);
    EXPECT_LE(chest.reward, 19);
    EXPECT_TRUE(chest.adText.empty());
  }
  // Either kind may come up in cash mode, so the test asks only that no third kind does.
  for (int i = 0; i < 10; ++i) {
    const GoodsType kind = win_reward::ChooseKind(true);
    EXPECT_TRUE(kind == GoodsType::Cash || kind == GoodsType::Card);
  }
  // With false the kind is not drawn: the stored next kind is returned, so the player gets what
  // was announced.
  GamePrefs::Instance().SetNextRewardGoodsType(GoodsType::Card);
  EXPECT_EQ(win_reward::ChooseKind(false), GoodsType::Card) << "a progress reward pays the announced kind";
  GiftCardABTest::Instance().Reset0(false);
  EXPECT_EQ(win_reward::ChooseKind(true), GoodsType::Other1);
}

TEST(WinPacing, TwoDeclinesBringBackTheFreeDoubleAndTheOneAfterIsPaidByAnInterstitial) {
  // The fields are rewardCount, noCount and fullAd: three rewards taken, none declined, no
  // interstitial owed. PlainLayout answers true when the double is offered without a video.
  Pacing p{3, 0, false};
  EXPECT_FALSE(win_reward::PlainLayout(p, true, 7, false)) << "video or no thanks";
  // Taking the plain reward counts as one decline, so two calls bring noCount from 0 to 2.
  win_reward::AfterPlainReward(p);
  win_reward::AfterPlainReward(p);
  EXPECT_EQ(p.noCount, 2);
  EXPECT_TRUE(win_reward::PlainLayout(p, true, 7, false)) << "the free double comes back";
  // The return value says whether an interstitial is due now. This first double finds fullAd
  // false, so it returns false, sets fullAd and puts noCount back to 0. The second finds fullAd
  // true, returns true and clears it, which closes the cycle.
  EXPECT_FALSE(win_reward::AfterAdvertReward(p)) << "that double needs no interstitial";
  EXPECT_TRUE(p.fullAd);
  EXPECT_EQ(p.noCount, 0);
  EXPECT_TRUE(win_reward::PlainLayout(p, true, 7, false));
  EXPECT_TRUE(win_reward::AfterAdvertReward(p)) << "the next double is paid by an interstitial";
  EXPECT_FALSE(p.fullAd);

  // Starts where the free double has been used and the next one is owed an interstitial.
  Pacing declined{3, 0, true};
  win_reward::AfterPlainReward(declined);
  EXPECT_FALSE(declined.fullAd) << "declining the paid double clears it without an interstitial";
  Pacing watched{3, 1, false};
  win_reward::AfterAdvertReward(watched);
  EXPECT_EQ(watched.noCount, 0) << "watching the video resets the declines";

  // One row for each reason to offer the double freely: few rewards so far (0 or 1), the win of
  // level 1, a mystery level, or two declines. The row with three rewards, no decline and level 7
  // has none of them and must ask for a video.
  struct Case {
    Pacing p;
    bool isWin;
    int level;
    bool mystery;
    bool plain;
  } cases[] = {{{0, 0, false}, true, 7, false, true},  {{3, 0, false}, true, 1, false, true},
               {{3, 0, false}, true, 5, true, true},   {{3, 0, false}, false, 7, false, false},
               {{3, 2, false}, false, 7, false, true}, {{1, 0, false}, false, 7, false, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(win_reward::PlainLayout(c.p, c.isWin, c.level, c.mystery), c.plain)
        << "R " << c.p.rewardCount << " N " << c.p.noCount << " win " << c.isWin << " level " << c.level;
  }
}

TEST_F(ResultScreens, ThePaidDoubleAsksForTheLevelRewardInterstitialAndAFailedVideoLeavesTheScreenOpen) {
  // Lists the advert records made so far as operation and placement. It reads the stored buffer,
  // not the uploader itself, which is why the uploader is told of a pause first. A record without
  // an operation becomes an empty string and is filtered out.
  const auto advertRecords = [] {
    NetLayer::OspreyUploader::Instance()->OnApplicationPause(true);
    std::vector<std::string> records;
    for (const NetLayer::OspreyData& r : NetLayer::Store::NetLayerPrefs::Instance().OspreyUploaderBuffer()) {
      const std::string op = r.op.value_or("");
      if (op.starts_with("inter_show") || op.starts_with("video_show")) records.push_back(op + " " + r.tb.value_or(""));
    }
    return records;
  };
  // Neither advert can be shown here, and the two failures end differently. The double owed an
  // interstitial still pays 2 x 10 = 20 coins and closes the screen; the failed video pays nothing
  // and keeps the screen open for another try.
  const struct {
    const char* name;
    bool paidDouble;  // the free double that follows two declines, paid by an interstitial
    std::vector<std::string> records;
    int coins;
    EViewState screen;
  } cases[] = {
      {"paid double", true, {"inter_show_failed level_reward_single"}, 20, EViewState::Close},
      {"failed video", false, {"video_show_failed level_reward_double"}, 0, EViewState::Open},
  };
  for (const auto& c : cases) {
    GamePrefs& prefs = GamePrefs::Instance();
    prefs.SetCoinCount(0);
    // These three values are the stored form of Pacing: {3, 0, true} for the paid double and {3,
    // 0, false} for the video. They are set before the level is played so that the win screen
    // opens in the wanted layout.
    prefs.SetWinRewardGetCount(3);
    prefs.SetWin_NoRewardGetCount(0);
    prefs.SetWin_FullAdGetReward(c.paidDouble);
    Play(7);
    // An uploader that never sends keeps every record the game makes.
    ASSERT_NE(NetLayer::OspreyUploader::Get(std::shared_ptr<NetLayer::OspreyWebApi>()), nullptr);
    WinWithOnePour();
    ASSERT_EQ(UIMgr::GetState<UIWinLevel>(), EViewState::Open) << c.name;
    EXPECT_EQ(UIMgr::GetView<UIWinLevel>()->VideoShown(), !c.paidDouble) << c.name;
    // Records and advert counts carry over from one case to the next, so both are noted before the
    // tap and only the difference is checked.
    const std::vector<std::string> before = advertRecords();
    const int optionTwo = AdInterABTest::Instance().getPlayAdsTimes(2);
    TapUi<UIWinLevel>("Panel/AdBt");
    engine.RunSeconds(0.5);
    const std::vector<std::string> after = advertRecords();
    // Skips the records that were there before the tap. This relies on the buffer only growing in
    // between; were it emptied, the start would lie beyond the end.
    EXPECT_EQ(std::vector<std::string>(after.begin() + static_cast<std::ptrdiff_t>(before.size()), after.end()),
              c.records)
        << c.name;
    // The count goes up although the interstitial failed to show, so it counts requests and not
    // adverts seen.
    EXPECT_EQ(AdInterABTest::Instance().getPlayAdsTimes(2), optionTwo + (c.paidDouble ? 1 : 0))
        << c.name << ": the level reward's interstitial is option 2";
    EXPECT_EQ(prefs.CoinCount(), c.coins) << c.name;
    EXPECT_EQ(UIMgr::GetState<UIWinLevel>(), c.screen) << c.name;
    // False for two reasons: the paid double has used the flag up, and the failed video never set
    // it.
    EXPECT_FALSE(prefs.Win_FullAdGetReward()) << c.name;
  }
}

TEST_F(ResultScreens, TheSixthWinFillsTheChestBarAndOpensTheChestOnceTheScreenCloses) {
  // Five wins are stored, so the next one is the sixth. The bar already includes the win on show,
  // while the store waits until the reward is taken.
  GamePrefs::Instance().SetChestWinCount(5);
  Play(2);
  WinWithOnePour();
  EXPECT_EQ(TextOf<UIWinLevel>("Panel/FillChest/Text"), "6/6");
  EXPECT_EQ(GamePrefs::Instance().ChestWinCount(), 5) << "a screen left without its reward counts no win";
  // A fresh player's double needs no video, so this tap pays at once. Count and level are checked
  // before the closing animation has had time to run.
  TapUi<UIWinLevel>("Panel/AdBt");
  EXPECT_EQ(GamePrefs::Instance().ChestWinCount(), 6) << "counted with the reward and the level";
  EXPECT_EQ(GamePrefs::Instance().CurLevel(), 3);
  engine.RunSeconds(0.6);
  ASSERT_EQ(UIMgr::GetState<UIChestWin>(), EViewState::Open);
  EXPECT_EQ(GamePrefs::Instance().ChestWinCount(), 6) << "spent when the free chest pays, so a restart keeps it";

  UIChestWin& chest = *UIMgr::GetView<UIChestWin>();
  // Read after the win has been paid, so the differences below are the chest's coins alone.
  const int coins = GamePrefs::Instance().CoinCount();
  TapUi<UIChestWin>("Panel/Item (1)");
  EXPECT_TRUE(chest.Item(1).isOpen) << "the first chest tapped opens for free";
  EXPECT_EQ(GamePrefs::Instance().ChestWinCount(), 0);
  const int afterFirst = GamePrefs::Instance().CoinCount();
  EXPECT_GE(afterFirst - coins, 10);
  EXPECT_LE(afterFirst - coins, 19);
  EXPECT_FALSE(Shown<UIChestWin>("Panel/AdBt"));
  // The same chest again: the balance must stay as it was.
  TapUi<UIChestWin>("Panel/Item (1)");
  EXPECT_EQ(GamePrefs::Instance().CoinCount(), afterFirst) << "an open chest pays once";
  engine.RunSeconds(1.8);
  EXPECT_TRUE(Shown<UIChestWin>("Panel/AdBt")) << "the offer of the second chest comes back after 1.7 s";
  EXPECT_TRUE(Shown<UIChestWin>("Panel/NoBt"));
  EXPECT_EQ(TextOf<UIGame>("Panel/Goods/Text"), std::to_string(afterFirst));

  // Only the first chest is free. This tap on another one goes through the video, which fails here
  // and is counted as failed.
  TapUi<UIChestWin>("Panel/Item (0)");
  engine.RunFrame();
  EXPECT_EQ(GamePrefs::Instance().WatchVideoFailedTimes(), 1) << "the second chest asked for a video";
  EXPECT_FALSE(chest.Item(0).isOpen) << "a failed video leaves it closed";
  EXPECT_EQ(GamePrefs::Instance().CoinCount(), afterFirst);
  TapUi<UIChestWin>("Panel/NoBt");
  engine.RunSeconds(0.5);
  EXPECT_EQ(UIMgr::GetState<UIChestWin>(), EViewState::Close);

  // Level 3 is on the board by now. The free chest reset the count to 0, so this win shows as 1 of
  // 6.
  WinWithOnePour();
  EXPECT_EQ(TextOf<UIWinLevel>("Panel/FillChest/Text"), "1/6") << "the next win starts a new chest";
}

TEST_F(ResultScreens, WithTheOfferWallInPlaceOfTheChestVideoTheSecondChestOpensWithThePage) {
  GiftCardABTest::Instance().Reset0(true);
  H5ABTest& wall = H5ABTest::Instance();
  // The wall's settings live in a singleton and are changed in place, so the test puts the
  // defaults back at its end.
  wall.bSwitch = true;
  wall.video_replace_3 = true;
  wall.video_replace_link = "https://offers.example/chest?lzdid=";
  GamePrefs::Instance().SetChestWinCount(5);
  Play(2);
  WinWithOnePour();
  TapUi<UIWinLevel>("Panel/AdBt");
  engine.RunSeconds(0.6);
  ASSERT_EQ(UIMgr::GetState<UIChestWin>(), EViewState::Open);
  UIChestWin& chest = *UIMgr::GetView<UIChestWin>();
  TapUi<UIChestWin>("Panel/Item (1)");
  engine.RunSeconds(1.8);
  // The chest may pay in cash or in cards. The sum of both grows in either case, so the check need
  // not know which was drawn.
  const float balance = GamePrefs::Instance().CashCount() + GamePrefs::Instance().CardCount();
  // Without this check an earlier error of the same name could pass for the page opened by the
  // next tap.
  ASSERT_FALSE(log.HasError("OpenUrlOnWebView"));

  TapUi<UIChestWin>("Panel/Item (0)");
  EXPECT_TRUE(chest.Item(0).isOpen) << "the second chest opens at once";
  EXPECT_GT(GamePrefs::Instance().CashCount() + GamePrefs::Instance().CardCount(), balance) << "and pays";
  EXPECT_EQ(GamePrefs::Instance().WatchVideoFailedTimes(), 0) << "no video was asked for";
  EXPECT_TRUE(log.HasError("OpenUrlOnWebView")) << "the page was opened (this test runs without a phone)";
  // Assigns only the H5Values part of the object, which returns the switches and the link to their
  // defaults for later tests.
  static_cast<H5Values&>(wall) = H5Values{};
}

TEST_F(ResultScreens, TheNewbieRewardPaysFiftyInCashAndOnlyThenStartsLevelTwo) {
  GiftCardABTest::Instance().Reset0(true);
  Play(1);
  // Level 1 is played on its own board, which this one pour solves.
  Pour(0, 1);
  engine.RunSeconds(0.5);
  ASSERT_EQ(UIMgr::GetState<UINewbieReward>(), EViewState::Open);
  EXPECT_EQ(UIMgr::GetState<UIWinLevel>(), EViewState::None) << "the newbie reward replaces the win screen";
  // Waits far longer than any opening animation to show that time alone does not move the level
  // on.
  engine.RunSeconds(3);
  EXPECT_EQ(GamePrefs::Instance().CurLevel(), 1) << "the level waits for the claim";
  TapUi<UINewbieReward>("Panel/Bt");
  EXPECT_FLOAT_EQ(GamePrefs::Instance().CashCount(), 50);
  EXPECT_EQ(GamePrefs::Instance().CurLevel(), 2) << "stored with the claim, not after the close animation";
  // The handle turns false once its board is destroyed, so it can tell a reloaded board from the
  // old one.
  const engine::Ref<GameControl> levelOne = Board();
  engine.RunSeconds(0.5);
  EXPECT_EQ(GamePrefs::Instance().CurLevel(), 2) << "the reload stores no further level";
  EXPECT_FALSE(levelOne) << "level 2 is built once the dialog has closed";
}

TEST_F(ResultScreens, OnePourOpeningBothScreensAdvancesTheLevelOnce) {
  GiftCardABTest::Instance().Reset0(true);
  // The full bottle adds 30 to the 80 stored, which makes 110 and passes the 100 that opens the
  // energy screen. Paying the reward takes 100 away and leaves 10.
  GamePrefs::Instance().SetCurEnergy(80);
  Play(2);
  WinWithOnePour();
  ASSERT_EQ(UIMgr::GetState<UIWinLevel>(), EViewState::Open);
  ASSERT_EQ(UIMgr::GetState<UIWin>(), EViewState::Open) << "the full bottle also filled the energy bar";
  EXPECT_EQ(GamePrefs::Instance().CurEnergy(), 110) << "the 100 leave the store with the reward";
  TapUi<UIWin>("Panel/AdBt");
  EXPECT_EQ(GamePrefs::Instance().CurEnergy(), 10);
  // The level-win screen under it shows the balance as it now is.
  GamePrefs& prefs = GamePrefs::Instance();
  // The bar reads balance, slash, target, so the part before the slash is compared. Cards are
  // shown as a bare number and cash as a currency text, hence the two formats.
  const std::string bar = TextOf<UIWinLevel>("Panel/Fill/Text");
  const std::string balance = UIMgr::GetView<UIWinLevel>()->Goods() == GoodsType::Card
                                  ? engine::Format("{0}", prefs.CardCount())
                                  : GameMgr::GetCurrencyValue(prefs.CashCount());
  EXPECT_EQ(bar.substr(0, bar.find('/')), balance) << bar;
  engine.RunSeconds(0.5);
  EXPECT_EQ(GamePrefs::Instance().CurLevel(), 3);
  // Taken after the first screen has moved the game to level 3. If closing the second screen
  // reloaded the board, this handle would turn false.
  const engine::Ref<GameControl> next = Board();
  TapUi<UIWinLevel>("Panel/AdBt");
  engine.RunSeconds(0.5);
  EXPECT_EQ(GamePrefs::Instance().CurLevel(), 3) << "the second screen closes over an unfinished board";
  EXPECT_TRUE(next) << "and does not reload it";
  // Each screen still counts its own reward, although the level moved on once.
  EXPECT_EQ(GamePrefs::Instance().ERewardGetCount(), 1);
  EXPECT_EQ(GamePrefs::Instance().WinRewardGetCount(), 1);
}

TEST_F(ResultScreens, CashIsCreditedAsShownSoTheShownAmountsAddUp) {
  GiftCardABTest::Instance().Reset0(true);
  Play(2);
  GamePrefs& prefs = GamePrefs::Instance();
  // The credit is taken as 21 cents: 51.07 + 0.21 = 51.28.
  prefs.SetCashCount(51.07f);
  win_reward::Credit(GoodsType::Cash, 0.2149f);  // shown as +$0.21
  EXPECT_EQ(GameMgr::GetCurrencyValue(prefs.CashCount()), "$51.28");
  prefs.SetCashCount(0);
  float shownSum = 0;
  for (int i = 0; i < 30; ++i) {
    const win_reward::Draw cash = win_reward::ScreenReward(GoodsType::Cash, true, false);
    EXPECT_EQ(cash.rewardText, std::string("+").append(GameMgr::GetCurrencyValue(cash.reward)));
    // Cents have no exact binary form, so a whole number of them is tested with float tolerance.
    EXPECT_FLOAT_EQ(cash.reward * 100, std::round(cash.reward * 100)) << "whole cents, as shown";
    win_reward::Credit(GoodsType::Cash, cash.reward);
    shownSum += cash.reward;
  }
  // The texts are compared because the player sees those; thirty float additions need not agree to
  // the last bit.
  EXPECT_EQ(GameMgr::GetCurrencyValue(prefs.CashCount()), GameMgr::GetCurrencyValue(shownSum));
}

TEST(FillBar, AFullBarSitsAtZeroAndAnEmptyOneAtMinusItsWidth) {
  // The bar is a 584 wide strip slid to the left by its missing part: half full gives -584 x 0.5 =
  // -292. A share above 1 is held at 1, so 3 gives 0.
  EXPECT_FLOAT_EQ(UIWin::GetFillX(1), 0);
  EXPECT_FLOAT_EQ(UIWin::GetFillX(0), -584);
  EXPECT_FLOAT_EQ(UIWin::GetFillX(0.5f), -292);
  EXPECT_FLOAT_EQ(UIWin::GetFillX(3), 0) << "never past full";
}

}  // namespace
}  // namespace board_test
