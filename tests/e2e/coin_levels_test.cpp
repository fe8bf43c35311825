// The real app, started plainly with the backend stand-in up, plays a coin-mode player's first six
// levels through the screens: win screens (two doubles for rewarded videos), undo, restart, the
// extra bottle for a video, the chest after the sixth win and a skin bought and equipped in the
// shop. What the screens showed (printed by the script) must be what the stores keep.
#include <gtest/gtest.h>

#include <brimful/prefs_cipher.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/src/options.h"
#include "backend/src/backend_config.h"
#include "backend/src/backend_server.h"
#include "engine/base/json.h"
#include "engine/io/stores.h"
#include "framework/core/app_stores.h"
#include "framework/core/common_prefs_mgr.h"
#include "game/flow/ab/gift_card_ab_test.h"
#include "game/data/game_prefs.h"
#include "tests/e2e/app_data_fixture.h"
#include "tests/e2e/run_app_in.h"
#include "tests/source_path.h"

namespace brimful {
namespace {

// The stand-in's answer to test 728 for this run: coin mode.
constexpr const char* kCoinModeAnswer = R"({"abtest_id": 7280, "cfgs": [{"switch": "0"}]})";
constexpr int kStartCoins = 100;

/// The labels the script printed, in order, as (path, text).
std::vector<std::pair<std::string, std::string>> Printed(const std::string& out) {
  std::vector<std::pair<std::string, std::string>> lines;
  std::istringstream in(out);
  const std::regex line("^text (.*) = (.*)$");
  for (std::string l; std::getline(in, l);) {
    std::smatch m;
    if (std::regex_match(l, m, line)) lines.emplace_back(m[1], m[2]);
  }
  return lines;
}

std::vector<std::string> TextsOf(const std::vector<std::pair<std::string, std::string>>& printed,
                                 const std::string& pathEnd) {
  std::vector<std::string> texts;
  for (const auto& [path, text] : printed) {
    if (path.size() >= pathEnd.size() && path.compare(path.size() - pathEnd.size(), pathEnd.size(), pathEnd) == 0) {
      texts.push_back(text);
    }
  }
  return texts;
}

class CoinLevels : public AppDataTest {
 protected:
  CoinLevels() : AppDataTest("coins") {}
};

TEST_F(CoinLevels, SixLevelsTheChestAndASkinFromTheShopAndTheStoresAgreeWithTheScreens) {
#if defined(__SANITIZE_ADDRESS__)
  // The script's virtual waits are sized for the advert stand-ins and the backend's real-time answers
  // at release speed; in an instrumented build the level-3 video was not granted within its wait.
  GTEST_SKIP() << "timed against the real-time stand-in; run in the release build";
#endif
  engine::Result<backend::ResolvedConfig> config = backend::LoadBackendConfig(SourcePath("backend/config/backend.json"));
  ASSERT_TRUE(config.Ok()) << config.ErrorText();
  config->analyticsDb.clear();
  config->abTests["728"] = engine::ParseJson(kCoinModeAnswer).Value();
  backend::BackendServer standIn(std::move(config).Value());
  standIn.SetLogSink(nullptr);
  // The built-in server rows name this port; another program on it would answer in the stand-in's place.
  if (!standIn.Start(8620).Ok()) GTEST_SKIP() << "127.0.0.1:8620 is taken; this run needs it free";

  AppStores::Use(engine::Stores::Open(dir / "data"));
  // The mode record lives for the process: an earlier run in this program must not decide it, and
  // it is read while the test's own stores are in use (the loading screen sets it from the answer).
  GiftCardABTest::Instance().Reset0(false);
  GamePrefs::Instance().SetCoinCount(kStartCoins);
  AppStores::Use(nullptr);

  const char* assets = std::getenv("BRIMFUL_ASSETS");
  ASSERT_NE(assets, nullptr);
  AppOptions o;
  o.headless = true;
  // A small screen keeps the software renderer quick; taps find their objects at any size.
  o.width = 270;
  o.height = 480;
  o.scriptFile = (std::filesystem::path(assets) / "Scripts" / "coin_levels.txt").string();
  o.dataDir = (dir / "data").string();
  testing::internal::CaptureStdout();
  const int code = RunAppIn(dir, o);  // the script's screenshots land here
  const std::string out = testing::internal::GetCapturedStdout();
  ASSERT_EQ(code, 0) << out;

  const auto printed = Printed(out);
  EXPECT_EQ(TextsOf(printed, "Lv/LvText1"), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}))
      << "each level was reached in turn";
  EXPECT_EQ(TextsOf(printed, "Panel/RewardText"), (std::vector<std::string>{"+10", "+10", "+10", "+10", "+25", "+10"}))
      << "coin rewards, the mystery level 5 paying 25";
  const std::vector<std::string> chest = TextsOf(printed, "Reward/RewardText");
  ASSERT_EQ(chest.size(), 1u) << "the chest opened after the sixth win";
  const int chestCoins = std::stoi(chest[0].substr(1));
  EXPECT_GE(chestCoins, 10);
  EXPECT_LE(chestCoins, 19);
  // Levels 1, 2 and 5 took the free double, 3 and 6 the double for a video, 4 the plain reward.
  const int beforeShop = kStartCoins + 20 + 20 + 20 + 10 + 50 + 20 + chestCoins;
  const std::vector<std::string> coins = TextsOf(printed, "Goods/Text");
  ASSERT_EQ(coins.size(), 4u);
  EXPECT_EQ(coins[0], std::to_string(beforeShop));
  EXPECT_EQ(coins[1], std::to_string(beforeShop)) << "the 400-coin skin was refused and nothing spent";
  EXPECT_EQ(coins[2], std::to_string(beforeShop - 200));
  EXPECT_EQ(coins[3], coins[2]) << "equipping costs nothing";

  std::unique_ptr<engine::Stores> stores = engine::Stores::Open(dir / "data");
  CommonPrefsMgr prefs([&]() -> engine::PreferenceStore& { return stores->Preferences(); }, kPrefsKey, kPrefsIv);
  EXPECT_EQ(prefs.GetInt("CoinCount", -1), beforeShop - 200) << "the stored coins are what the screen showed";
  EXPECT_EQ(prefs.GetInt("CurLevel", 0), 7);
  EXPECT_TRUE(prefs.GetBool("ShuoItemIsBuy102", false));
  EXPECT_FALSE(prefs.GetBool("ShuoItemIsBuy103", false));
  EXPECT_EQ(prefs.GetInt("ShopBottleItemUse_id", 0), 102);
  EXPECT_EQ(prefs.GetInt("ChestWinCount", -1), 0);
  EXPECT_EQ(prefs.GetInt("WinRewardGetCount", 0), 6);
  EXPECT_EQ(prefs.GetInt("WatchVideoSucceedTimes", 0), 3) << "the extra bottle and two doubles were watched";
  for (const char* shot : {"e2e_undo.png", "e2e_extra_bottle.png", "e2e_chest_open.png", "e2e_new_skin.png"}) {
    EXPECT_GT(std::filesystem::file_size(dir / shot), 1000u) << shot;
  }
  stores.reset();
  standIn.Stop();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace brimful
