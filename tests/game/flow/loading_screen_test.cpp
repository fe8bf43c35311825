// The loading screen on the virtual clock against the backend stand-in in process: when the play
// scene activates, what the launch stores, and the way on when the time server answers no time.
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "backend/src/backend_server.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/template.h"
#include "engine/core/time.h"
#include "engine/io/stores.h"
#include "engine/tween/tween_manager.h"
#include "framework/core/app_stores.h"
#include "framework/core/common_prefs_mgr.h"
#include "framework/core/kiln2_platform.h"
#include "framework/core/notice_center.h"
#include "framework/ui/ui_mgr.h"
#include "game/data/e_notice.h"
#include "game/data/game_prefs.h"
#include "game/flow/server_mgr.h"
#include "game/flow/ui_loading.h"
#include "host/host.h"
#include "net/core/app_face.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/game_start.h"

namespace {

using ::testing::_;
using ::testing::NiceMock;

// The ab service's apiSecret and desKey must equal the ones the fixture gives the A/B client, so
// change both places together. Likewise the route paths must match the prefixes built there.
constexpr const char* kStandIn = R"({
  "host": "127.0.0.1", "port": 0, "threads": 8,
  "services": [
    {"name": "clock", "bodyForm": "plain"},
    {"name": "ab", "signHeader": "X-Signature", "apiSecret": "ab-secret", "desKey": "abkey001", "bodyForm": "raw"}
  ],
  "routes": [
    {"method": "GET", "path": "/adv_time/time/getCurrentTime", "service": "clock", "kind": "time"},
    {"method": "GET", "path": "/abtest/cfg", "service": "ab", "kind": "ab_tests"}
  ],
  "abTests": {"728": {"abtest_id": 1, "cfgs": [{"switch": "1"}]}, "657": {"abtest_id": 2, "cfgs": []}}
})";

// The fixed getters give the requests constant user facts. The mocked calls do nothing unless a
// test sets an expectation; an unexpected OpenInterrupt returns a default-made promise that no one
// resolves, so that request would stay waiting.
class NetFace : public NetLayer::IAppFace {
 public:
  MOCK_METHOD(void, ShowIndicator, (bool display), (override));
  MOCK_METHOD(engine::Promise<NetLayer::RetryResult>, OpenInterrupt, (const NetLayer::RetryContext& context), (override));
  MOCK_METHOD(void, Upload,
              (const std::string&, const std::string&, const std::string&, const std::string&, const std::string&),
              (override));
  std::string GetUtmSource() override { return "organic"; }
  int GetUserFrom() override { return -1; }
  std::string GetCampaign() override { return "none"; }
  std::string GetUserId() override { return "user"; }
};

class LoadingScreenTest : public ::testing::Test {
 protected:
  // The order matters: components and store first, then the server, whose port the clients need,
  // then the clients, the face and the phone, and last the UI prefab, which needs the registered
  // component types. Failures use EXPECT because the fatal ASSERT forms cannot be used in a
  // constructor.
  LoadingScreenTest() {
    game_testing::StartGameTest(engine, folder);

    engine::Result<backend::ResolvedConfig> config = backend::ParseBackendConfig(kStandIn);
    EXPECT_TRUE(config.Ok()) << config.ErrorText();
    server = std::make_unique<backend::BackendServer>(std::move(config).Value());
    server->SetLogSink(nullptr);
    // Port 0 lets the system pick a free one, so parallel runs do not collide. The URLs can be
    // built only after this returns the real number.
    engine::Result<int> port = server->Start(0);
    EXPECT_TRUE(port.Ok()) << port.ErrorText();
    const std::string origin = "http://127.0.0.1:" + std::to_string(port.Ok() ? *port : 0);
    // The path becomes part of the prefix: the A/B row's /abtest is the first half of the
    // /abtest/cfg route, while the time row is the bare origin.
    auto row = [&](const std::string& path, const std::string& desKey, const std::string& secret) {
      auto cfg = std::make_shared<Network::Config::ServerPrefixCfg>();
      cfg->SetPrefix(origin + path).SetApiKey("key").SetApiSecret(secret).SetDesKey(desKey);
      return cfg;
    };
    ServerMgr::Use(std::make_shared<ServerMgr>(
        std::make_shared<NetLayer::NetworkTimeWebApi>(row("", "", ""), GameSettings{}),
        std::make_shared<NetLayer::ABTestCenterWebApi>(row("/abtest", "abkey001", "ab-secret"), GameSettings{},
                                                       std::make_shared<NetLayer::PlatformDeviceFacts>(),
                                                       std::make_shared<NetLayer::PlatformInstallFacts>(),
                                                       [] { return std::string(); }),
        std::make_shared<NetLayer::BrightmoorWebApi>(row("/ads", "bfdrya6OkBNhVzvL", "ad"), GameSettings{},
                                                     std::make_shared<NetLayer::PlatformDeviceFacts>())));
    NetLayer::AppFace::Self().AssembleAppFace(face);

    // The phone answers attribution (after its delay), whose callback sends the A/B request.
    auto started = host::Host::Start({});
    EXPECT_TRUE(started.Ok()) << started.ErrorText();
    if (started.Ok()) phone = std::move(*started);

    auto prefab = engine::Template::Load("Common/UI/UIMgr");
    EXPECT_TRUE(prefab.Ok()) << prefab.ErrorText();
    if (prefab.Ok()) engine::Instantiate(**prefab);
  }
  // This body runs before any member is destroyed. The phone goes first, then the process-wide
  // holders drop their face, servers and store, so the next test does not meet objects of this
  // one.
  ~LoadingScreenTest() override {
    phone.reset();
    Kiln2Platform::Forget();
    NetLayer::AppFace::Self().AssembleAppFace(nullptr);
    ServerMgr::Use(nullptr);
    AppStores::Use(nullptr);
  }

  std::shared_ptr<UILoading> Open() {
    std::shared_ptr<UILoading> loading = UIMgr::GetView<UILoading>();
    loading->Open();
    return loading;
  }
  /// Runs frames until `done` holds, with a short real pause between frames so that loopback
  /// replies arrive; false after `frames` frames.
  bool RunUntil(const std::function<bool()>& done, int frames = 3000) {
    // The condition is tested before each frame and once more after the last, so a state reached
    // by the final frame still counts. The pauses of 3000 frames add up to at least 0.6 real
    // seconds for replies to arrive.
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      engine.RunFrame();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return done();
  }
  static bool InGame() { return engine::SceneManager::activeSceneName() == UILoading::kGameScene; }
  static float Now() { return engine::Time::time(); }

  engine::test::TempFolder folder;
  // The server outlives the engine, whose kept-alive connections close first.
  std::unique_ptr<backend::BackendServer> server;
  engine::Engine engine;
  std::unique_ptr<host::Host> phone;
  std::shared_ptr<NiceMock<NetFace>> face = std::make_shared<NiceMock<NetFace>>();
};

TEST_F(LoadingScreenTest, WithTimeAndAnswerQuickTheBarAtBasePaceActivatesThePlaySceneAndTheLaunchIsCounted) {
  auto loading = Open();
  // Both replies are in, yet the scene must not change: the bar's gate is still closed.
  ASSERT_TRUE(RunUntil([&] { return loading->Gates().bGetTime && loading->bAb; }));
  EXPECT_LT(Now(), 3.0f) << "time and A/B answer come early";
  EXPECT_FALSE(InGame()) << "activation waits for the bar";
  // No app-open advert is due on a first launch, so the notice went out before the screen listened.
  EXPECT_FALSE(loading->bGetOpenAds);
  ASSERT_TRUE(RunUntil(InGame));
  EXPECT_NEAR(Now(), 9.6f, 0.2f) << "the bar kept its base pace";
  // Closing may take a few frames after the scene change, so ten are allowed.
  EXPECT_TRUE(RunUntil([] { return UIMgr::GetState<UILoading>() != EViewState::Open; }, 10))
      << "the screen closes once the play scene is up";

  GamePrefs& prefs = GamePrefs::Instance();
  EXPECT_TRUE(prefs.PD_IsNewPlayer());
  EXPECT_EQ(prefs.GameDayCount(), 1);
}

TEST_F(LoadingScreenTest, TheAppOpenNoticeWithTheAnswerInSpeedsTheBarUp) {
  auto loading = Open();
  ASSERT_TRUE(RunUntil([&] { return loading->bAb; }));
  const float before = loading->Bar().progress;
  // The acceleration is checked with no frame in between, so the screen has to react inside this
  // call. The A/B answer must already be in, or the notice would leave the pace alone.
  NoticeCenter::Instance().SentNotification(static_cast<int>(ENotice::OpenAdsShow), std::string());
  EXPECT_EQ(loading->Bar().acceleration, LoadingBar::kSpeedUp);
  ASSERT_TRUE(RunUntil(InGame));
  EXPECT_LT(Now(), 6.0f) << "from " << before << " the sped-up bar fills well before the base pace would";
}

TEST_F(LoadingScreenTest, ANoticeWithoutTheAnswerKeepsTheBasePace) {
  // FaultMode::None leaves the reply itself intact and only holds it back, so the notice below
  // arrives before the answer does.
  server->SetFault("/abtest/cfg", {backend::FaultMode::None, 3000, 1});
  auto loading = Open();
  // The condition never holds, so this simply runs 120 frames. The false it returns is expected
  // and therefore not checked.
  RunUntil([] { return false; }, 120);
  NoticeCenter::Instance().SentNotification(static_cast<int>(ENotice::OpenAdsShow), std::string());
  EXPECT_TRUE(loading->bGetOpenAds);
  EXPECT_FALSE(loading->bAb);
  EXPECT_EQ(loading->Bar().acceleration, LoadingBar::kBaseAcceleration);
  // The one-at-a-time queue outlives the test: nothing of this test may be left in it.
  EXPECT_TRUE(RunUntil([&] { return loading->bAb && loading->Gates().bGetTime; }, 30000));
}

TEST_F(LoadingScreenTest, ATimeReplyWithoutATimeAsksTheRetryQuestionAndActivatesOnceRetriedWhenTheBarIsFull) {
  // The fault has to be used up by the first reply; the retry further down needs a proper time
  // from the same route.
  server->SetFault("/adv_time/time/getCurrentTime", {backend::FaultMode::Garbage, 0, 1});
  // The mock hands out this promise unresolved, which keeps the failed request waiting until the
  // test answers. WillOnce also makes a second question a failure.
  engine::Promise<NetLayer::RetryResult> answer;
  EXPECT_CALL(*face, OpenInterrupt(_)).WillOnce(::testing::Return(answer));
  auto loading = Open();
  ASSERT_TRUE(RunUntil([&] { return loading->Gates().bProgress; }));
  EXPECT_FALSE(loading->Gates().bGetTime);
  EXPECT_FALSE(InGame()) << "a full bar waits for the time";
  // Resolving the local promise reaches the waiting request because the copy given to Return
  // shares its state. The bar is already full, so the time is the last gate to open.
  answer.Resolve(NetLayer::RetryResult{true, false});
  ASSERT_TRUE(RunUntil(InGame)) << "the retried request brings the time and the scene activates";
  EXPECT_TRUE(loading->Gates().isLoadEnd);
}

}  // namespace
