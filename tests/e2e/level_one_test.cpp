// The real app plays the tutorial level from a fresh install with the level-1 script: both taps
// land on the bottles, the pour wins the level, and the next level is stored and built.
#include <gtest/gtest.h>

#include <unistd.h>

#include <brimful/prefs_cipher.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/src/options.h"
#include "engine/io/stores.h"
#include "framework/core/app_stores.h"
#include "framework/core/common_prefs_mgr.h"
#include "game/flow/ab/gift_card_ab_test.h"
#include "tests/e2e/run_app_in.h"

namespace brimful {
namespace {

TEST(LevelOne, TheScriptPlaysTheTutorialLevelToItsWin) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("brimful-e2e-level1-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  AppStores::Use(engine::Stores::Open(dir / "data"));
  CommonPrefsMgr::Instance().CleanRecord();
  // The mode record lives for the process: earlier runs in this program must not decide it, and it
  // is read while the test's own stores are in use.
  GiftCardABTest::Instance().Reset0(true);
  AppStores::Use(nullptr);

  AppOptions o;
  o.headless = true;
  o.scene = "Game";
  o.scriptFile = "Scripts/level1.txt";  // the shipped script, found from any folder
  o.dataDir = (dir / "data").string();
  const int code = RunAppIn(dir, o);  // the script's screenshots land here
  ASSERT_EQ(code, 0);

  for (const char* shot : {"level1_before.png", "level1_pour.png", "level1_full.png", "level1_win.png",
                           "level2_start.png"}) {
    EXPECT_GT(std::filesystem::file_size(dir / shot), 1000u) << shot;
  }
  {
    std::unique_ptr<engine::Stores> stores = engine::Stores::Open(dir / "data");
    CommonPrefsMgr prefs([&]() -> engine::PreferenceStore& { return stores->Preferences(); }, kPrefsKey, kPrefsIv);
    EXPECT_EQ(prefs.GetInt("CurLevel", 0), 2) << "the win stored the next level";
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace brimful
