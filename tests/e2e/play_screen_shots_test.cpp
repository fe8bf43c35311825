// The play screen of a two-row cash-mode level drawn by the real app at a phone's size and at a
// tall one, with a bottle of the upper row lifted. With BRIMFUL_SCREENSHOTS_OUT set the pictures are
// copied there (how docs/screenshots/cash_play_two_rows_*.png are made).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/src/options.h"
#include "engine/io/stores.h"
#include "framework/core/app_stores.h"
#include "framework/core/common_prefs_mgr.h"
#include "game/data/game_prefs.h"
#include "game/flow/ab/gift_card_ab_test.h"
#include "tests/e2e/run_app_in.h"

namespace brimful {
namespace {

struct Shot {
  int width, height;
};

class TwoRowPlayScreen : public testing::TestWithParam<Shot> {};

TEST_P(TwoRowPlayScreen, DrawsWithTheMiddleBottleOfTheUpperRowLifted) {
  const Shot& shot = GetParam();
  const std::string size = std::to_string(shot.width) + "x" + std::to_string(shot.height);
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("brimful-e2e-two-rows-" + size + "-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  AppStores::Use(engine::Stores::Open(dir / "data"));
  CommonPrefsMgr::Instance().CleanRecord();
  GiftCardABTest::Instance().Reset0(true);
  GamePrefs::Instance().SetCurLevel(8);  // six bottles, three a row
  AppStores::Use(nullptr);
  const std::string file = "cash_play_two_rows_" + size + ".png";
  std::ofstream(dir / "shot.txt") << "wait 1.2\ntap-object GameControl/Bottle1\nwait 0.6\nscreenshot " << file << "\n";

  AppOptions o;
  o.headless = true;
  o.scene = "Game";
  o.scriptFile = (dir / "shot.txt").string();
  o.dataDir = (dir / "data").string();
  o.width = shot.width;
  o.height = shot.height;
  const int code = RunAppIn(dir, o);
  ASSERT_EQ(code, 0);
  ASSERT_TRUE(std::filesystem::exists(dir / file));
  EXPECT_GT(std::filesystem::file_size(dir / file), 10000u) << "the picture shows something";
  if (const char* out = std::getenv("BRIMFUL_SCREENSHOTS_OUT")) {
    std::filesystem::copy_file(dir / file, std::filesystem::path(out) / file,
                               std::filesystem::copy_options::overwrite_existing);
  }
  std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TwoRowPlayScreen, testing::Values(Shot{540, 960}, Shot{1080, 2400}),
                         [](const testing::TestParamInfo<Shot>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace brimful
