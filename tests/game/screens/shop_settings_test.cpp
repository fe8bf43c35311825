// The skin shop and the settings dialog: buying with too few coins changes nothing, buying with
// exactly enough leaves none, a bought skin is still bought after the program starts again, the
// second press puts it in use on the board; the sound and vibration switches are stored and
// silence the game.
#include <gtest/gtest.h>

#include <brimful/prefs_cipher.h>

#include "framework/core/audio_mgr.h"
#include "game/data/tarnwick_cfg.h"
#include "game/screens/bg_fitters.h"
#include "game/screens/ui_setting.h"
#include "game/screens/ui_shop.h"
#include "screens_fixture.h"

namespace board_test {
namespace {

// Opens the two dialogs from the game screen, presses their entries and switches, and checks that
// the face shown, the stored preferences and the running game agree. An entry's face is 3 while
// unbought, 2 once bought and 1 while in use, so the first press buys and the second puts the skin
// in use. The restart test goes further: it closes the stores and reads the saved values through a
// new preferences manager. The background scale is checked as plain arithmetic, without any
// screen.
constexpr int kPinkFlask = 102;  // 200 coins

class ShopAndSettings : public ScreensFixture {
 protected:
  // The half second lets the dialog open, so its entries can be tapped. The reference is good for
  // as long as UIMgr keeps the view.
  UIShop& OpenShop() {
    Screen().ShopClick();
    engine.RunSeconds(0.5);
    return *UIMgr::GetView<UIShop>();
  }
  // Looks through bottles first and backgrounds second. An unknown id throws, which fails the test
  // with the id in the message.
  static UIShopItem& Entry(UIShop& shop, int id) {
    for (const auto& item : shop.BottleItems()) {
      if (item->cfg().Id() == id) return *item;
    }
    for (const auto& item : shop.BackGroundItems()) {
      if (item->cfg().Id() == id) return *item;
    }
    throw std::runtime_error("no shop entry " + std::to_string(id));
  }
  // Presses the button inside one entry, which is found by skin id and not by a path from the
  // view's root. Press and release get a frame each, so the game sees both. A failed assertion
  // leaves only this helper, not the calling test.
  void TapEntry(UIShopItem& item) {
    std::optional<glm::vec2> at = engine::UiScreenPointOf(*item.gameObject()->transform()->Find("Bt")->gameObject());
    ASSERT_TRUE(at);
    engine::Input::QueuePointerDown(0, *at);
    engine.RunFrame();
    engine::Input::QueuePointerUp(0, *at);
    engine.RunFrame();
  }
};

TEST_F(ShopAndSettings, TooFewCoinsBuyNothingAndExactlyEnoughLeaveNone) {
  Play(2);
  UIShop& shop = OpenShop();
  EXPECT_EQ(Entry(shop, Tarnvale::Cfg::TarnwickCfg::GetDefId(1)).Face(), 1) << "the default skin shows in use";
  UIShopItem& flask = Entry(shop, kPinkFlask);
  EXPECT_EQ(flask.Face(), 3);
  // One coin short of the price, the closest case that must still be refused.
  GamePrefs::Instance().SetCoinCount(199);
  TapEntry(flask);
  EXPECT_EQ(GamePrefs::Instance().CoinCount(), 199) << "nothing was spent";
  EXPECT_FALSE(GamePrefs::Instance().ShopItemIsBuy(kPinkFlask, false, false));
  EXPECT_EQ(flask.Face(), 3);

  GamePrefs::Instance().SetCoinCount(200);
  TapEntry(flask);
  EXPECT_EQ(GamePrefs::Instance().CoinCount(), 0);
  EXPECT_EQ(flask.Face(), 2) << "bought, not yet in use";
  // An id of 0 means that no skin has been chosen, and the default one is in use.
  EXPECT_EQ(GamePrefs::Instance().ShopBottleItemUse_id(), 0);
  EXPECT_EQ(TextOf<UIGame>("Panel/Goods/Text"), "0") << "the coin display follows";

  TapEntry(flask);
  engine.RunFrame();
  EXPECT_EQ(GamePrefs::Instance().ShopBottleItemUse_id(), kPinkFlask);
  EXPECT_EQ(flask.Face(), 1);
  // Bottle ids start at 101 and the prefabs at index 0, so skin 102 is prefab 1.
  EXPECT_EQ(Board()->bottlePrefab, Board()->bottlePrefabs[kPinkFlask - 101]) << "the board took the skin at once";
}

TEST_F(ShopAndSettings, ABoughtSkinIsStillBoughtAfterTheProgramStartsAgain) {
  Play(2);
  // Enough for both skins exactly: the flask takes 200 and background 202 the remaining 300.
  GamePrefs::Instance().SetCoinCount(500);
  UIShop& shop = OpenShop();
  TapEntry(Entry(shop, kPinkFlask));
  // Entry 202 belongs to the second panel, which has to be on show before a tap can land on it.
  shop.ShowPanel(2);
  engine.RunFrame();  // the panel lays its entries out
  TapEntry(Entry(shop, 202));
  ASSERT_EQ(Entry(shop, 202).Face(), 2);
  TapEntry(Entry(shop, 202));
  ASSERT_EQ(Entry(shop, 202).Face(), 1);
  EXPECT_EQ(GamePrefs::Instance().CoinCount(), 0);
  engine.RunFrame();
  // The stores must be closed before the folder is opened again, so that what is read below comes
  // from disk.
  AppStores::Use(nullptr);  // commits and closes, as quitting does

  // A new manager has nothing in memory, so its answers come from the saved file. It needs the
  // same key and IV as the game's own, and the stores it reads are declared first so that they
  // outlive it.
  std::unique_ptr<engine::Stores> stores = engine::Stores::Open(folder.Path());
  CommonPrefsMgr fresh([&]() -> engine::PreferenceStore& { return stores->Preferences(); }, brimful::kPrefsKey,
                       brimful::kPrefsIv);
  // The keys are spelled as they are stored; another spelling would find nothing. Each default
  // differs from the expected value, so a missing entry fails the test.
  EXPECT_TRUE(fresh.GetBool("ShuoItemIsBuy" + std::to_string(kPinkFlask), false));
  EXPECT_TRUE(fresh.GetBool("ShuoItemIsBuy202", false));
  EXPECT_EQ(fresh.GetInt("ShopBackgroundItemUse_id", 0), 202);
  EXPECT_EQ(fresh.GetInt("CoinCount", -1), 0);
  // Puts an open store back in place of the null one for whatever still runs after this test.
  AppStores::Use(engine::Stores::Open(folder.Path()));
}

TEST_F(ShopAndSettings, TheSwitchesAreStoredShownAndSilenceSoundAndVibration) {
  Play(2);
  Screen().SettingClick();
  engine.RunSeconds(0.5);
  EXPECT_TRUE(Shown<UISetting>("Panel/Sounds/No"));
  EXPECT_FALSE(Shown<UISetting>("Panel/RPBt"));
  TapUi<UISetting>("Panel/Sounds");
  TapUi<UISetting>("Panel/Vibrate");
  AudioMgr& audio = *AudioMgr::Instance();
  EXPECT_FALSE(audio.SoundOn());
  EXPECT_FALSE(audio.VibrationOn());
  // The default passed is true, so false can only come from a stored value.
  EXPECT_FALSE(CommonPrefsMgr::Instance().GetBool("_SoundOn", true)) << "stored for the next run";
  EXPECT_FALSE(audio.PlayClipById(GameControl::kLevelEndClip)) << "no sound plays";
  EXPECT_TRUE(Shown<UISetting>("Panel/Sounds/Off"));
  EXPECT_TRUE(Shown<UISetting>("Panel/Vibrate/Off"));
  // The same button switches back, so the sound is on again after a second tap.
  TapUi<UISetting>("Panel/Sounds");
  EXPECT_TRUE(audio.SoundOn());
  TapUi<UISetting>("Panel/TeBt");
  EXPECT_FALSE(engine::Application::lastOpenedUrl().empty()) << "the terms page opened";
}

TEST_F(ShopAndSettings, TheBackKeyGoesToTheTopDialogWhichStaysOpen) {
  Play(2);
  Screen().SettingClick();
  engine.RunSeconds(0.5);
  engine::Input::QueueKey(engine::kBackKey, true);
  engine.RunFrame();
  engine::Input::QueueKey(engine::kBackKey, false);
  // Leaves time for a closing animation, so a dialog that had begun to close would be noticed.
  engine.RunSeconds(0.5);
  EXPECT_EQ(UIMgr::GetState<UISetting>(), EViewState::Open) << "the back key changes nothing on the screens";
  EXPECT_EQ(UIMgr::GetState<UIGame>(), EViewState::Open);
}

TEST(BgAdaptation, TheScaleGrowsWithTheDistanceFromNineBySixteen) {
  BgAdaptation fit;
  EXPECT_FLOAT_EQ(fit.Extra(900, 1600), 0) << "9:16 keeps the scale";
  EXPECT_NEAR(fit.Extra(750, 1000), fit.wMax, 1e-5) << "3:4 reaches wMax";
  // The distance of a 461.5 x 1000 screen from 9:16: 0.5625 - 0.4615 = 0.101. A screen narrower
  // than 9:16 gets hMax plus 0.4 times that, here hMax + 0.0404.
  const float c = 9.0f / 16.0f - 0.4615f;
  EXPECT_NEAR(fit.Extra(461.5f, 1000), fit.hMax + 0.4f * c, 1e-4);
}

}  // namespace
}  // namespace board_test
