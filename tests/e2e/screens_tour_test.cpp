// Every screen opens and draws in both modes from a script. With BRIMFUL_SCREENSHOTS_OUT set the
// pictures are copied there, prefixed with the mode (how docs/screenshots is made).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/src/options.h"
#include "engine/io/stores.h"
#include "framework/core/app_stores.h"
#include "framework/core/common_prefs_mgr.h"
#include "game/flow/ab/gift_card_ab_test.h"
#include "game/data/game_prefs.h"
#include "tests/e2e/run_app_in.h"

namespace brimful {
namespace {

// Seeds a new data folder for one mode, runs the real app on that mode's script and checks each
// picture the script should leave. Seeding goes through stores that are let go before the run, so
// the app opens the same folder for itself. The mode string ties it together: it names the script,
// the temporary folder, the copied pictures and the test case.
constexpr const char* kCoinModeAnswer = R"({"infos_728": {"abtest_id": "728_e2e", "cfgs": [{"switch": "0"}]}})";

struct Tour {
  // Becomes part of a gtest name, so it may hold only letters and digits, and tour_<mode>.txt must
  // exist among the scripts.
  const char* mode;
  bool coin;
  std::vector<std::string> shots;
};

class ScreensTour : public testing::TestWithParam<Tour> {};

TEST_P(ScreensTour, EveryScreenOpensAndDraws) {
  const Tour& tour = GetParam();
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("brimful-e2e-tour-" + std::string(tour.mode) + "-" + std::to_string(getpid()));
  // Process ids get reused, and pictures left by an aborted run would satisfy the checks below.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  AppStores::Use(engine::Stores::Open(dir / "data"));
  CommonPrefsMgr::Instance().CleanRecord();
  // The mode record lives for the process: earlier runs in this program must not decide it, and it
  // is read while the test's own stores are in use.
  GiftCardABTest::Instance().Reset0(!tour.coin);
  // Only the coin tour stores an A/B answer; the cash tour keeps the cleaned record.
  if (tour.coin) CommonPrefsMgr::Instance().SetLastABTestJson(kCoinModeAnswer);
  GamePrefs::Instance().SetCurLevel(3);
  GamePrefs::Instance().SetCoinCount(450);
  AppStores::Use(nullptr);

  const char* assets = std::getenv("BRIMFUL_ASSETS");
  // Stops here when the variable is unset, since a path cannot be built from a null pointer.
  ASSERT_NE(assets, nullptr);
  AppOptions o;
  o.headless = true;
  o.scene = "Game";
  o.scriptFile = (std::filesystem::path(assets) / "Scripts" / ("tour_" + std::string(tour.mode) + ".txt")).string();
  o.dataDir = (dir / "data").string();
  const int code = RunAppIn(dir, o);
  ASSERT_EQ(code, 0);
  const char* out = std::getenv("BRIMFUL_SCREENSHOTS_OUT");
  for (const std::string& shot : tour.shots) {
    // Fatal, because file_size throws on a missing file.
    ASSERT_TRUE(std::filesystem::exists(dir / shot)) << shot;
    EXPECT_GT(std::filesystem::file_size(dir / shot), 10000u) << shot << " shows something";
    if (out) {
      // The prefix keeps the modes apart: play.png becomes coin_play.png or cash_play.png.
      std::filesystem::copy_file(dir / shot, std::filesystem::path(out) / (std::string(tour.mode) + "_" + shot),
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }
  std::filesystem::remove_all(dir);
}

const std::vector<std::string> kCommon = {"play.png",     "win_level.png", "progress_reward.png", "chest.png",
                                          "chest_opened.png", "settings.png", "rate_us.png",   "guide.png",
                                          "developer_panel.png", "offer_wall_wait.png"};

// Takes the list by value, so kCommon stays as it is for the next tour: its ten names become
// fifteen for coin and twelve for cash.
std::vector<std::string> With(std::vector<std::string> shots, std::initializer_list<const char*> more) {
  shots.insert(shots.end(), more.begin(), more.end());
  return shots;
}

INSTANTIATE_TEST_SUITE_P(Modes, ScreensTour,
                         testing::Values(Tour{"coin", true, With(kCommon, {"shop.png", "shop_backgrounds.png", "win_level_no_thanks.png",
                                                                          "settings_opening.png", "settings_sound_off.png"})},
                                         Tour{"cash", false, With(kCommon, {"newbie_reward.png", "withdraw.png"})}),
                         [](const testing::TestParamInfo<Tour>& info) { return std::string(info.param.mode); });

}  // namespace
}  // namespace brimful
