// A rewarded video asked through the game manager over the play screen, on the simulated phone and
// the backend stand-in: the advert view covers the play scene (a picture is saved for review), a full
// watch pays and an early close does not, the advert records reach the analytics database and the
// revenue reaches Firebase and AppsFlyer on the phone.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "app/src/registration.h"
#include "backend/src/backend_server.h"
#include "engine/base/json.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/template.h"
#include "engine/io/stores.h"
#include "engine/render/graphics.h"
#include "engine/tween/tween_manager.h"
#include "framework/core/app_stores.h"
#include "framework/core/common_prefs_mgr.h"
#include "framework/core/config_mgr.h"
#include "framework/core/kiln2_platform.h"
#include "framework/core/main_looper.h"
#include "game/flow/game_mgr.h"
#include "game/flow/server_mgr.h"
#include "host/advert/advert_presenter.h"
#include "host/advert/advert_view.h"
#include "host/event_log.h"
#include "host/host.h"
#include "net/services/brightmoor_web_api.h"
#include "net/services/osprey_uploader.h"
#include "sdk/ads/flow_ad_mgr.h"
#include "tests/source_path.h"

namespace brimful {
namespace {

// Runs a backend server, an engine, a headless renderer and a simulated phone in one process,
// sharing a temporary folder, and plays two rewarded videos on them. SetUp builds the parts in
// order of need and ends with the play scene; the test then points the network services at the
// local backend. Nothing moves by itself: the test steps frames, either for a set span or until a
// condition holds, and callbacks fill local variables meanwhile. Results are then read from those
// variables, the backend's stored records and the phone's event log.
constexpr int kWidth = 540, kHeight = 960;
constexpr const char* k772 = R"([{"reward_virtual_id": 11, "utm_source": "default", "ad_config": []}])";

class RewardedVideoRun : public ::testing::Test {
 protected:
  // A failed ASSERT here only returns from SetUp; gtest then skips the test body but still runs
  // TearDown, which may find some members null.
  void SetUp() override {
    std::filesystem::create_directories(dir);
    // The backend as it ships, on a free port, keeping its analytics in this test's folder.
    auto resolved = backend::LoadBackendConfig(SourcePath("backend/config/backend.json"));
    ASSERT_TRUE(resolved.Ok()) << resolved.ErrorText();
    // Has to be set before the config is moved into the server just below.
    resolved->analyticsDb = (dir / "analytics.db").string();
    server = std::make_unique<backend::BackendServer>(std::move(resolved).Value());
    server->SetLogSink(nullptr);
    // Port 0 lets the system choose, so the real number is known only from the result, and Row
    // needs the origin built from it.
    auto port = server->Start(0);
    ASSERT_TRUE(port.Ok()) << port.ErrorText();
    origin = "http://127.0.0.1:" + std::to_string(*port);

    // The stores go into use before the clean, so that it acts on this test's folder.
    AppStores::Use(engine::Stores::Open(dir / "data"));
    CommonPrefsMgr::Instance().CleanRecord();
    engine::Application::SetPersistentDataPath((dir / "data").string());
    engine::Application::SetHeadless(true);
    engine::Screen::SetSize(kWidth, kHeight);
    engine = std::make_unique<engine::Engine>();
    engine::InstallTweens(*engine);
    RegisterAllComponents();
    auto made = engine::Graphics::CreateHeadless(kWidth, kHeight);
    ASSERT_TRUE(made.Ok()) << made.ErrorText();
    graphics = std::move(*made);
    Kiln2Platform::Forget();
    auto profile = host::LoadDeviceProfileOrDefault("");
    ASSERT_TRUE(profile.Ok()) << profile.ErrorText();
    auto started = host::Host::Start(std::move(*profile));
    ASSERT_TRUE(started.Ok()) << started.ErrorText();
    phone = std::move(*started);
    // What the launch scene makes first: the main-thread queue and the view manager.
    MainLooper::Instance();
    auto views = engine::Template::Load("Common/UI/UIMgr");
    ASSERT_TRUE(views.Ok()) << views.ErrorText();
    ASSERT_TRUE(engine::Instantiate(**views).Ok());
    // The play scene is loaded directly, without the launch scene, so the queue and view manager
    // above must already exist.
    ASSERT_TRUE(engine::SceneManager::LoadNow("Game").Ok());
  }
  // The process-wide managers let go first, then the phone, renderer, engine and backend. The
  // folder goes last, once the server and stores that keep files in it are released.
  void TearDown() override {
    ServerMgr::Use(nullptr);
    // The advert manager was set up on this test's phone; a later run must not find it started.
    KilnSDK::Ad::FlowAdMgr::Forget();
    phone.reset();
    graphics.reset();
    engine.reset();
    server.reset();
    AppStores::Use(nullptr);
    Kiln2Platform::Forget();
    std::filesystem::remove_all(dir);
  }

  /// A built-in server row pointed at this test's backend.
  std::shared_ptr<Network::Config::ServerPrefixCfg> Row(int key) {
    // A copy, so that the row in the shared config table keeps its own prefix.
    auto row = std::make_shared<Network::Config::ServerPrefixCfg>(
        *ConfigMgr::Instance().GetConfig<Network::Config::ServerPrefixCfg>(key));
    const std::string prefix = row->prefix;
    // The search starts just past the double slash, so it finds the slash that ends the host. A
    // path such as /api is kept behind the new origin; with no path, the origin stands alone.
    const size_t path = prefix.find('/', prefix.find("//") + 2);
    row->SetPrefix(origin + (path == std::string::npos ? "" : prefix.substr(path)));
    return row;
  }
  // Steps frames until done() holds, and returns false once the limit in real seconds has passed.
  // The condition is tested before the clock, so one already true costs no frame. The short sleep
  // gives the backend's threads real time to answer.
  bool PumpUntil(const std::function<bool()>& done, double realSeconds = 15) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      engine->RunFrame();
      phone->WaitForThreads();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
  }
  void Run(double seconds) {
    // Counts frames at 60 a second, whatever real time they take; adding 0.5 rounds to the
    // nearest, so 1.2 gives 72 frames.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
      engine->RunFrame();
      phone->WaitForThreads();
    }
  }
  // Picks the records whose "pn" equals kind. If the server returns no list the result is empty,
  // so a polling caller simply tries again.
  std::vector<engine::Json> Stored(int kind) {
    std::vector<engine::Json> records;
    auto texts = server->StoredAnalytics();
    if (!texts) return records;
    for (const std::string& t : *texts) {
      engine::Json r = engine::Json::parse(t, nullptr, false);
      if (r.value("pn", 0) == kind) records.push_back(r);
    }
    return records;
  }
  // The process id keeps test programs that run at the same time in separate folders.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("brimful-e2e-reward-" + std::to_string(getpid()));
  std::unique_ptr<backend::BackendServer> server;
  std::string origin;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::Graphics> graphics;
  std::unique_ptr<host::Host> phone;
  std::shared_ptr<NetLayer::BrightmoorWebApi> modules;
};

TEST_F(RewardedVideoRun, TheAdvertCoversThePlayScreenAndAFullWatchPays) {
  // Each service gets a row rewritten to the local backend. This comes before the advert set-up,
  // which is handed the same modules object.
  modules = std::make_shared<NetLayer::BrightmoorWebApi>(Row(6));
  ServerMgr::Use(std::make_shared<ServerMgr>(std::make_shared<NetLayer::NetworkTimeWebApi>(Row(1)),
                                             std::make_shared<NetLayer::ABTestCenterWebApi>(Row(3)), modules));
  NetLayer::OspreyUploader::Get(std::make_shared<NetLayer::OspreyWebApi>(Row(5)));
  ASSERT_NE(GameMgr::instance(), nullptr) << "the play scene is up";
  // Empty means no answer yet, which keeps a failed set-up (false) apart from one that never
  // called back.
  std::optional<bool> setUp;
  KilnSDK::Ad::FlowAdMgr::Instance().InitWith772(k772, modules, nullptr, [&](bool ok) { setUp = ok; }, true, false);
  // The message is built only on failure and lists each request the backend received with its
  // status.
  ASSERT_TRUE(PumpUntil([&] { return setUp.has_value(); })) << [&] {
    std::string seen;
    for (const auto& r : server->Received()) seen += r.target + " " + std::to_string(r.status) + "; ";
    return seen;
  }();
  ASSERT_TRUE(*setUp);
  Run(1.5);
  ASSERT_TRUE(KilnSDK::Ad::FlowAdMgr::Instance().IsRewardAdReady());

  std::optional<std::pair<bool, int>> answer;
  GameMgr::instance()->WatchVideo([&answer](bool ok, int code) { answer = std::pair{ok, code}; }, "e2e");
  Run(1.2);
  ASSERT_NE(phone->adverts().Top(), nullptr) << "the advert view is up";
  // The picture goes beside the BRIMFUL_GENERATED folder, or into the working folder when that is
  // unset, so it outlives the temporary folder.
  const char* generated = std::getenv("BRIMFUL_GENERATED");
  const std::filesystem::path folder = generated ? std::filesystem::path(generated).parent_path() : ".";
  ASSERT_TRUE(graphics->SavePng((folder / "rewarded_video_over_play.png").string()).Ok());
  // With the view up after 72 frames the callback must still be silent: the answer may come only
  // when the advert ends.
  EXPECT_FALSE(answer.has_value());
  Run(5);
  ASSERT_EQ(answer, (std::optional<std::pair<bool, int>>{{true, 1}})) << "watched to its end";

  Run(1.5);
  // Cleared so that the first video's {true, 1} cannot pass for the second one's answer.
  answer.reset();
  GameMgr::instance()->WatchVideo([&answer](bool ok, int code) { answer = std::pair{ok, code}; }, "e2e");
  Run(1.0);
  ASSERT_NE(phone->adverts().Top(), nullptr);
  phone->adverts().Top()->PressClose();
  Run(0.5);
  EXPECT_EQ(answer, (std::optional<std::pair<bool, int>>{{false, 0}})) << "closed early";

  // The records in the backend's analytics database.
  std::vector<engine::Json> adverts;
  // Each pass replaces the list with a fresh read. If two "f000" records never arrive, the size
  // check below reports it.
  PumpUntil([&] {
    adverts = Stored(3);
    return std::count_if(adverts.begin(), adverts.end(), [](const engine::Json& r) { return r["se"] == "f000"; }) >= 2;
  });
  std::vector<engine::Json> shown;
  for (const engine::Json& r : adverts) {
    if (r["se"] == "f000") shown.push_back(r);
  }
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown[0]["pt"], "max-11");
  EXPECT_EQ(shown[0]["at"], "id#111#0.002:USD") << "module 111 of virtual id 11, with its revenue";
  EXPECT_EQ(shown[0]["ap"], "11");

  // The revenue on the phone, as the host's event log lists it.
  int firebase = 0, appsFlyer = 0;
  for (const engine::Json& line : phone->events().Lines()) {
    if (line["source"] == "firebase" && line.value("name", "") == "ad_impression") ++firebase;
    if (line["source"] == "appsflyer" && line.value("name", "") == "ad_revenue") {
      ++appsFlyer;
      // The same 0.002 as in the analytics record, written here with six decimals.
      EXPECT_EQ(line["values"]["af_revenue"], "0.002000");
      EXPECT_EQ(line["values"]["ad_platform"], "appLovin");
    }
  }
  // One report per video shown, so the one closed early counts too; a report sent twice would give
  // three.
  EXPECT_EQ(firebase, 2);
  EXPECT_EQ(appsFlyer, 2);
}

}  // namespace
}  // namespace brimful
