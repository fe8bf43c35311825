// The real app started plainly, with the backend stand-in on the address the built-in server rows
// name: without it the loading screen shows the network-error dialog; once the stand-in is up,
// retry leads on to the play scene of level 1, and the run's records reach the stand-in.
#include <gtest/gtest.h>

#include <brimful/prefs_cipher.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "app/src/app_runner.h"
#include "app/src/options.h"
#include "backend/src/backend_server.h"
#include "engine/base/json.h"
#include "engine/io/stores.h"
#include "framework/core/app_stores.h"
#include "framework/core/common_prefs_mgr.h"
#include "framework/core/kiln2_platform.h"
#include "tests/e2e/app_data_fixture.h"
#include "tests/source_path.h"

namespace brimful {
namespace {

class StartupRun : public AppDataTest {
 protected:
  StartupRun() : AppDataTest("startup") {}
};

TEST_F(StartupRun, WithoutTheStandInTheErrorDialogShowsAndRetryOnceItIsUpReachesLevelOne) {
  engine::Result<backend::ResolvedConfig> config = backend::LoadBackendConfig(SourcePath("backend/config/backend.json"));
  ASSERT_TRUE(config.Ok()) << config.ErrorText();
  config->analyticsDb.clear();
  backend::BackendServer standIn(std::move(config).Value());
  standIn.SetLogSink(nullptr);
  // The built-in rows name this port; another program on it would answer in the stand-in's place.
  if (!standIn.Start(8620).Ok()) GTEST_SKIP() << "127.0.0.1:8620 is taken; this run needs it free";
  standIn.Stop();

  const std::filesystem::path dialogShot = dir / "error.png";
  const std::filesystem::path playShot = dir / "play.png";
  const std::filesystem::path script = dir / "retry.txt";
  // The retry button's centre on the 540 x 960 screen.
  std::ofstream(script) << "wait 4\nscreenshot " << dialogShot.string() << "\nwait 8\ntap 270 563\nwait 3\nscreenshot "
                        << playShot.string() << "\n";

  // The stand-in comes up once the dialog has been seen; eight seconds of the game's virtual time
  // pass before the tap, far longer in real time than the start takes.
  std::atomic<bool> stop = false;
  std::atomic<bool> started = false;
  std::thread starter([&] {
    while (!stop && !std::filesystem::exists(dialogShot)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!stop) started = standIn.Start(8620).Ok();
  });
  AppOptions o;
  o.headless = true;
  o.dataDir = (dir / "data").string();
  o.scriptFile = script.string();
  Kiln2Platform::Forget();
  const int code = RunApp(o);
  stop = true;
  starter.join();
  AppStores::Use(nullptr);
  ASSERT_EQ(code, 0);
  ASSERT_TRUE(started) << "the stand-in did not come up after the dialog";
  EXPECT_TRUE(std::filesystem::exists(playShot));

  auto stores = engine::Stores::Open(dir / "data");
  CommonPrefsMgr prefs([&]() -> engine::PreferenceStore& { return stores->Preferences(); }, kPrefsKey, kPrefsIv);
  EXPECT_TRUE(prefs.GetBool("PD_IsNewPlayer", false)) << "the loading screen activated the play scene";
  EXPECT_EQ(prefs.GetInt("GameDayCount", 0), 1);
  EXPECT_FALSE(prefs.GetBool("FirstEnterGame", true)) << "the game manager started in the play scene";
  EXPECT_EQ(prefs.GetInt("CurLevel", 1), 1);

  engine::Result<std::vector<std::string>> records = standIn.StoredAnalytics();
  ASSERT_TRUE(records.Ok()) << records.ErrorText();
  bool summary = false, levelStart = false;
  for (const std::string& text : *records) {
    engine::Json record = engine::ParseJson(text).Value();
    auto text_of = [&](const char* key) {
      auto member = record.find(key);
      return member != record.end() && member->is_string() ? member->get<std::string>() : std::string();
    };
    summary = summary || text_of("at").starts_with("638:");
    levelStart = levelStart || text_of("op") == "level_start";
  }
  EXPECT_TRUE(summary) << "later records carry the A/B summary";
  EXPECT_TRUE(levelStart);
  standIn.Stop();
}

}  // namespace
}  // namespace brimful
