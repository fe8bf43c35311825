// The game manager's calls that reach the simulated phone: the offer-wall page, the withdraw
// currency from the device country, and a rewarded video when none is ready.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/io/stores.h"
#include "framework/core/app_stores.h"
#include "framework/core/common_prefs_mgr.h"
#include "framework/core/kiln2_platform.h"
#include "framework/core/main_looper.h"
#include "game/data/game_prefs.h"
#include "game/flow/ab/gift_card_ab_test.h"
#include "game/flow/ab/h5_ab_test.h"
#include "game/flow/game_mgr.h"
#include "host/host.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/framework/core/log_capture.h"
#include "tests/game/game_start.h"
#include "withdraw/withdraw_controller.h"

namespace {

// Runs the manager against a simulated phone, with its records in a temporary folder. Members are
// destroyed in reverse order, so the phone goes before the engine and the folder goes last;
// TearDown still resets the phone earlier, while the stores are in use.
class GameMgrPhoneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game_testing::RegisterAllComponentsOnce();
    engine::Application::SetPersistentDataPath(folder.Path().string());
    engine::Application::SetHeadless(true);
    // The stores on this test's folder are put in place before the record is cleaned, so a test
    // starts from its own empty folder and not from counts another test left.
    AppStores::Use(engine::Stores::Open(folder.Path()));
    CommonPrefsMgr::Instance().CleanRecord();
    MainLooper::Instance();
    Kiln2Platform::Forget();
  }
  void TearDown() override {
    // These singletons outlive the test, so coin mode, the default wall values and currency 1 are
    // put back for whichever test runs next.
    GiftCardABTest::Instance().Reset0(false);
    // Assigning through the base reference resets the plain values and leaves the rest of the
    // singleton as it is.
    static_cast<H5Values&>(H5ABTest::Instance()) = H5Values{};
    WithdrawComponent::WithdrawController::Instance().Init(1);
    phone.reset();
    Kiln2Platform::Forget();
    AppStores::Use(nullptr);
  }

  // The phone has to be running before the component is added, because the manager starts during
  // the frame run here. The reference returned is the manager that registered itself as the
  // instance.
  GameMgr& StartWithPhone(host::DeviceProfile profile = {}) {
    auto started = host::Host::Start(std::move(profile));
    EXPECT_TRUE(started.Ok()) << started.ErrorText();
    phone = std::move(*started);
    engine::GameObject::Create("GameMgr")->AddComponent<GameMgr>();
    engine.RunFrame();
    return *GameMgr::instance();
  }
  /// Lets the phone's threads finish and hands what they posted to the main thread.
  void Settle() {
    phone->WaitForThreads();
    engine.RunFrame();
  }
  // Sets the three conditions the offer wall depends on: cash mode, the wall's own switch, which
  // is on when the link is not empty, and the popup switch with a separate link.
  static void OfferWall(bool cashMode, const std::string& link, bool popup = false) {
    GiftCardABTest::Instance().Reset0(cashMode);
    H5ABTest& wall = H5ABTest::Instance();
    wall.bSwitch = !link.empty();
    wall.link = link;
    wall.popup_Switch = popup;
    wall.popup_Link = popup ? "https://wall.example/popup?id=" : "";
  }

  engine::test::TempFolder folder;
  framework_testing::LogCapture log;
  engine::Engine engine;
  std::unique_ptr<host::Host> phone;
};

TEST_F(GameMgrPhoneTest, TheStaticEntryOpensItsLinkWithTheAdvertisingIdAppendedAndCountsTheClick) {
  GameMgr& manager = StartWithPhone();
  OfferWall(true, "https://wall.example/?gaid=");
  manager.H5AD(false, false);
  // Settling comes before the checks so that whatever the phone's threads posted has been handled
  // on the main thread.
  Settle();
  EXPECT_EQ(engine::Application::lastOpenedUrl(), "https://wall.example/?gaid=7c9e6679-7425-40de-944b-e07fc1f90ae7")
      << "the id follows the link with nothing between them";
  EXPECT_EQ(GamePrefs::Instance().H5ClickCount(), 1);
  EXPECT_EQ(GamePrefs::Instance().H5PopupCount(), 0);
}

TEST_F(GameMgrPhoneTest, TheOfferWallStaysShutInCoinModeAndAPopupNeedsItsOwnSwitch) {
  GameMgr& manager = StartWithPhone();
  // The last opened address is static and may come from an earlier test. Opening a marker first
  // means that finding it again proves nothing was opened in between.
  engine::Application::OpenURL("about:blank");
  // Two refusals in a row: a static entry in coin mode, then a popup in cash mode with its switch
  // off. Neither may open a page or raise a count.
  OfferWall(false, "https://wall.example/?gaid=");
  manager.H5AD(false, false);
  OfferWall(true, "https://wall.example/?gaid=", /*popup=*/false);
  manager.H5AD(true, false);
  Settle();
  EXPECT_EQ(engine::Application::lastOpenedUrl(), "about:blank");
  EXPECT_EQ(GamePrefs::Instance().H5ClickCount(), 0);
  EXPECT_EQ(GamePrefs::Instance().H5PopupCount(), 0);

  OfferWall(true, "https://wall.example/?gaid=", /*popup=*/true);
  // The first argument asks for the popup, so the popup link is used and not the wall link, and
  // the popup count rises.
  manager.H5AD(true, false);
  Settle();
  EXPECT_EQ(engine::Application::lastOpenedUrl(), "https://wall.example/popup?id=7c9e6679-7425-40de-944b-e07fc1f90ae7");
  EXPECT_EQ(GamePrefs::Instance().H5PopupCount(), 1);
}

TEST_F(GameMgrPhoneTest, TheCurrencyFollowsTheDeviceCountryAndMoneyTextsUseItsRate) {
  host::DeviceProfile profile;
  profile.device.country = "GB";
  StartWithPhone(profile);
  GameMgr::RefreshLanguage();
  EXPECT_EQ(WithdrawComponent::WithdrawController::Instance().Currency, 2);
  // Currency 2 has a rate of 0.79 here: 100 becomes 79, shown without decimals, and 1.5 becomes
  // 1.185, shown as 1.19. The float variant gives 7.9 for 10 without any text formatting.
  EXPECT_EQ(GameMgr::GetCurrencyValue(100), "£79");
  EXPECT_EQ(GameMgr::GetCurrencyValue(1.5), "£1.19") << "at most two decimals";
  EXPECT_DOUBLE_EQ(GameMgr::GetCurrencyValue_Float(10), 7.9);
}

TEST_F(GameMgrPhoneTest, ACountryWithoutACurrencyRowKeepsTheCurrentCurrency) {
  host::DeviceProfile profile;
  profile.device.country = "ZZ";
  StartWithPhone(profile);
  // Currency 3 is set after the start and differs from both the 1 of TearDown and the 2 of the
  // British case, so finding it afterwards shows that the refresh left it alone.
  WithdrawComponent::WithdrawController::Instance().Init(3);
  GameMgr::RefreshLanguage();
  EXPECT_EQ(WithdrawComponent::WithdrawController::Instance().Currency, 3);
}

TEST_F(GameMgrPhoneTest, AVideoThatIsNotReadyFailsCountedAndAnswersFalseWithCodeZero) {
  GameMgr& manager = StartWithPhone();
  // The optional tells a callback that never came apart from one that answered false; it has to be
  // checked before it is read.
  std::optional<std::pair<bool, int>> answer;
  manager.WatchVideo([&](bool ok, int code) { answer = std::pair{ok, code}; }, "add_bottle");
  Settle();
  ASSERT_TRUE(answer);
  EXPECT_EQ(*answer, (std::pair{false, 0}));
  EXPECT_EQ(GamePrefs::Instance().WatchVideoFailedTimes(), 1);
  EXPECT_EQ(GamePrefs::Instance().WatchVideoSucceedTimes(), 0);
  EXPECT_EQ(GamePrefs::Instance().PlayAdsIntTimes(), 0) << "a failed video is no advert play";
}

}  // namespace
