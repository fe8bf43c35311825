#pragma once
// A phone whose advert networks the test scripts, the backend stand-in in process (advert modules and
// analytics), the stores in the test's folder, the main-thread queue and a view manager for the
// managers' timers, and a waterfall manager of the test's own. Time is the engine's virtual clock;
// only the backend's replies take real time, so set-up waits for them and everything after it is
// stepped in virtual seconds.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "backend/src/backend_server.h"
#include "engine/base/json.h"
#include "engine/core/game_object.h"
#include "engine/io/stores.h"
#include "framework/core/app_stores.h"
#include "framework/core/kiln2_platform.h"
#include "framework/core/main_looper.h"
#include "framework/ui/ui_mgr.h"
#include "host/event_log.h"
#include "net/services/brightmoor_web_api.h"
#include "net/services/osprey_uploader.h"
#include "sdk/ads/flow_ad_mgr.h"
#include "tests/host/host_fixture.h"

namespace sdk_testing {

using KilnSDK::Ad::FlowAdMgr;

inline constexpr const char* kBackendConfig = R"({
  "host": "127.0.0.1", "port": 0, "threads": 8,
  "services": [
    {"name": "osprey", "apiSecret": "osp-secret", "desKey": "ospkey01", "bodyForm": "urlsafe"},
    {"name": "ad-modules", "signHeader": "X-Signature", "apiSecret": "ad-secret", "desKey": "bfdrya6OkBNhVzvL",
     "keyForm": "base64", "bodyForm": "urlsafe"}
  ],
  "routes": [
    {"method": "POST", "path": "/osprey/e", "service": "osprey", "kind": "analytics"},
    {"method": "POST", "path": "/ads/ISO1801101", "service": "ad-modules", "kind": "ad_modules"}
  ]
})";

/// Test 772 with one record: rewarded modules of virtual id 11, interstitials of 12 unlocked after
/// level 3 and 30 s apart. The backend answers virtual id N with "max-N" (sort 1) and "is-N" (sort 2).
inline constexpr const char* kOne772 = R"([{"reward_virtual_id": 11, "utm_source": "default", "ad_config": [
  {"ad_type": "inter", "ad_switch": "1", "ad_virtual_id": 12, "ad_finish_show": 3, "ad_split": 30},
  {"ad_type": "open", "ad_switch": "1", "ad_virtual_id": 13, "ad_finish_show": 1}]}])";

class AdsTest : public host::test::HostTest {
 protected:
  static void SetUpTestSuite() {
    auto config = backend::ParseBackendConfig(kBackendConfig);
    ASSERT_TRUE(config.Ok()) << config.ErrorText();
    server = new backend::BackendServer(std::move(config).Value());
    server->SetLogSink(nullptr);
    auto port = server->Start(0);
    ASSERT_TRUE(port.Ok()) << port.ErrorText();
    origin = "http://127.0.0.1:" + std::to_string(*port);
  }
  // The server outlives every test's engine, whose HTTP client closes its connections first.
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }

  void SetUp() override {
    HostTest::SetUp();
    AppStores::Use(engine::Stores::Open(folder.Path()));
    MainLooper::Instance();
    Kiln2Platform::Forget();
    engine::GameObject::Create("UIMgr")->AddComponent<UIMgr>();
    // The backend serves the whole suite: this test's records are those stored from now on.
    auto stored = server->StoredAnalytics();
    firstRecord = stored ? stored->size() : 0;
    profile.max.startDelay = 0.5;
    profile.ironSource.startDelay = 0.5;
  }
  void TearDown() override {
    mgr.reset();
    HostTest::TearDown();
    Kiln2Platform::Forget();
    AppStores::Use(nullptr);
  }

  /// Ends a story that runs in a child process of its own (`EXPECT_EXIT`) with `code`, saying `why`
  /// first when it failed. The child's copy of the fixture never tears down, so its folder goes here.
  [[noreturn]] void EndStory(int code, const std::string& why = {}) {
    if (!why.empty()) std::cerr << why << std::endl;
    std::error_code ignored;
    std::filesystem::remove_all(folder.Path(), ignored);
    std::_Exit(code);
  }

  std::shared_ptr<Network::Config::ServerPrefixCfg> Row(const std::string& path, const std::string& desKey,
                                                        const std::string& secret, int cid) {
    auto row = std::make_shared<Network::Config::ServerPrefixCfg>();
    row->SetPrefix(origin + path).SetApiKey("test-key").SetApiSecret(secret).SetDesKey(desKey).SetCID(cid);
    return row;
  }
  std::shared_ptr<NetLayer::BrightmoorWebApi> ModulesApi() {
    return std::make_shared<NetLayer::BrightmoorWebApi>(Row("/ads", "bfdrya6OkBNhVzvL", "ad-secret", 106));
  }
  /// Makes the analytics uploader, so advert records reach the backend.
  void StartUploader() {
    NetLayer::OspreyUploader::Get(
        std::make_shared<NetLayer::OspreyWebApi>(Row("/osprey", "ospkey01", "osp-secret", 105), GameSettings{}));
  }

  /// Starts the phone and the manager, and sets the manager up from `answer`; waits (in real time)
  /// for the set-up's answer. Loads have just started when it returns.
  bool SetUpAdverts(const std::string& answer = kOne772) {
    Start(profile);
    mgr = std::make_unique<FlowAdMgr>();
    mgr->Init();
    std::optional<bool> done;
    modules = ModulesApi();
    mgr->InitWith772(answer, modules, nullptr, [&](bool ok) { done = ok; }, true, false);
    EXPECT_TRUE(PumpUntil([&] { return done.has_value(); })) << "the set-up never answered";
    return done.value_or(false);
  }

  /// Runs frames until `done` holds, giving up after `realSeconds` of real time.
  bool PumpUntil(const std::function<bool()>& done, double realSeconds = 10) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      engine.RunFrame();
      device->WaitForThreads();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
  }
  /// Moves virtual time on, letting the phone's threads and the main-thread queue keep up.
  void Run(double seconds) {
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < frames; ++i) {
      engine.RunFrame();
      device->WaitForThreads();
    }
  }

  /// The units the host saw loaded, in order, from the event log ("max:max-11", "ironsource:rewarded").
  std::vector<std::string> Loads() const {
    std::vector<std::string> loads;
    for (const engine::Json& line : device->events().Lines()) {
      if (line["event"] != "load") continue;
      loads.push_back(line.value("source", std::string()) + ":" + line.value("unit", std::string()));
    }
    return loads;
  }
  /// The analytics records of a kind (3: advert records) the backend stored, oldest first.
  std::vector<engine::Json> Records(int kind = 3) {
    std::vector<engine::Json> records;
    auto texts = server->StoredAnalytics();
    if (!texts) return records;
    for (size_t i = firstRecord; i < texts->size(); ++i) {
      const std::string& text = (*texts)[i];
      engine::Json record = engine::Json::parse(text, nullptr, false);
      if (record.value("pn", 0) == kind) records.push_back(record);
    }
    return records;
  }
  /// Waits (in real time) until the backend holds at least `count` advert records.
  std::vector<engine::Json> AwaitRecords(size_t count) {
    PumpUntil([&] { return Records().size() >= count; });
    return Records();
  }

  static host::AdBehaviour Behaviour(host::AdOutcome outcome, double delay) {
    host::AdBehaviour b;
    b.outcome = outcome;
    b.delay = delay;
    return b;
  }

  static inline backend::BackendServer* server = nullptr;
  static inline std::string origin;
  host::DeviceProfile profile;
  size_t firstRecord = 0;
  std::shared_ptr<NetLayer::BrightmoorWebApi> modules;
  std::unique_ptr<FlowAdMgr> mgr;
};

}  // namespace sdk_testing
