#pragma once
// What the web-layer tests share: an engine on the virtual clock, the backend stand-in in process on
// an ephemeral loopback port, a scripted network face, a counting wall clock and a test API.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "backend/src/backend_server.h"
#include "engine/base/wall_clock.h"
#include "engine/core/engine.h"
#include "net/core/app_face.h"
#include "net/core/config_web_api.h"
#include "net/services/network_time_web_api.h"

namespace NetLayer::test {

inline constexpr const char* kBackendConfig = R"({
  "host": "127.0.0.1", "port": 0, "threads": 24,
  "services": [
    {"name": "clock", "bodyForm": "plain"},
    {"name": "utf8-key", "signHeader": "X-Signature", "apiSecret": "net-secret", "desKey": "netkey01", "bodyForm": "raw"},
    {"name": "base64-key", "signHeader": "X-Signature", "apiSecret": "b64-secret", "desKey": "bmV0a2V5MDI",
     "keyForm": "base64", "bodyForm": "raw"},
    {"name": "osprey", "apiSecret": "osp-secret", "desKey": "ospkey01", "bodyForm": "urlsafe"},
    {"name": "osprey-plain", "apiSecret": "osp-secret", "bodyForm": "plain"},
    {"name": "ad-modules", "signHeader": "X-Signature", "apiSecret": "ad-secret", "desKey": "bfdrya6OkBNhVzvL",
     "keyForm": "base64", "bodyForm": "urlsafe"},
    {"name": "remote-data", "signHeader": "X-Auth-Token", "apiSecret": "rd-secret", "desKey": "rdkey001", "bodyForm": "raw"},
    {"name": "ab-tests", "signHeader": "X-Signature", "apiSecret": "ab-secret", "desKey": "abkey001", "bodyForm": "raw"}
  ],
  "routes": [
    {"method": "GET", "path": "/adv_time/time/getCurrentTime", "service": "clock", "kind": "time"},
    {"method": "GET", "path": "/api/echo", "service": "utf8-key", "kind": "echo"},
    {"method": "POST", "path": "/api/echo", "service": "utf8-key", "kind": "echo"},
    {"method": "POST", "path": "/b64/echo", "service": "base64-key", "kind": "echo"},
    {"method": "POST", "path": "/osprey/e", "service": "osprey", "kind": "analytics"},
    {"method": "POST", "path": "/osprey/s", "service": "osprey-plain", "kind": "analytics"},
    {"method": "POST", "path": "/ads/ISO1801101", "service": "ad-modules", "kind": "ad_modules"},
    {"method": "GET", "path": "/api/v4/configurations", "service": "remote-data", "kind": "remote-data"},
    {"method": "GET", "path": "/api/v5/configurations", "service": "remote-data", "kind": "remote-data"},
    {"method": "GET", "path": "/abtest/cfg", "service": "ab-tests", "kind": "ab_tests"}
  ],
  "abTests": {
    "638": {"abtest_id": 6381, "cfgs": [{"subscribe_switch": "1", "subscribe_style": 30}]},
    "657": {"abtest_id": "657b", "cfgs": [{"style": 1, "ad_split": 10}]},
    "772": {"abtest_id": 7721, "cfgs": [{"utm_source": "default", "ad_config": []},
                                        {"utm_source": "Facebook", "ad_config": []}]},
    "728": {"abtest_id": 7282, "cfgs": [{"switch": "1"}]}
  }
})";

class MockAppFace : public IAppFace {
 public:
  MOCK_METHOD(void, ShowIndicator, (bool display), (override));
  MOCK_METHOD(engine::Promise<RetryResult>, OpenInterrupt, (const RetryContext& context), (override));
  MOCK_METHOD(void, Upload,
              (const std::string& operationCode, const std::string& entrance, const std::string& tab,
               const std::string& remark, const std::string& statisticsObject),
              (override));
  MOCK_METHOD(std::string, GetUtmSource, (), (override));
  MOCK_METHOD(int, GetUserFrom, (), (override));
  MOCK_METHOD(std::string, GetCampaign, (), (override));
  MOCK_METHOD(std::string, GetUserId, (), (override));
};

/// The reply as the test API reads it.
struct EchoResponse : WebApiResult {
  long long status = 0;
  std::string text;
};

/// A signed API with the raw DES body on a row of the test backend; the Base64 key form when asked.
class EchoWebApi : public ConfigWebApi {
 public:
  EchoWebApi(std::shared_ptr<Network::Config::ServerPrefixCfg> row, bool base64Key)
      : ConfigWebApi(std::move(row)), base64Key_(base64Key) {}

  engine::Bytes DesKey() override {
    return base64Key_ ? HttpUtils::getDESKeyToBytesLength(DesKeyStr()) : ConfigWebApi::DesKey();
  }
  std::string SignHeader() override { return "X-Signature"; }
  void PrepareBuilder(RequestBuilder& builder) override {
    ConfigWebApi::PrepareBuilder(builder);
    if (builder.Body().is_object()) builder.SetBody(engine::ToCompactJson(builder.Body()));
  }
  void OnRequestSend(const WebRequest::Ptr& request, std::int64_t timestamp) override {
    ConfigWebApi::OnRequestSend(request, timestamp);
    const std::string* signature = request->request->GetRequestHeader("X-Signature");
    sends.push_back({request->request->Url(), signature ? *signature : std::string()});
  }
  void HandleResp(const RequestBuilder&, const WebResponse& response, WebApiResult& result) override {
    auto& record = dynamic_cast<EchoResponse&>(result);
    if (response.action != RespAction::TRUE) return;
    record.status = response.request->request->ResponseCode();
    record.text = std::string(response.request->request->Text());
  }

  struct Sent {
    std::string url;
    std::string signature;
  };
  /// Every send as it left: URL with timestamp, and signature.
  std::vector<Sent> sends;

 private:
  bool base64Key_;
};

/// Where the game's clock starts in these tests: 00:00 UTC on the day the client was built, so the
/// time server's answer is a plausible time.
inline const std::int64_t kGameClockStart = NetworkTimeWebApi::EarliestPlausibleTime() + 24LL * 3600 * 1000;

class NetTest : public ::testing::Test {
 protected:
  /// The stand-in's configuration; the web-layer tests' own by default.
  virtual engine::Result<backend::ResolvedConfig> BackendConfig() { return backend::ParseBackendConfig(kBackendConfig); }

  void SetUp() override {
    engine::Result<backend::ResolvedConfig> config = BackendConfig();
    ASSERT_TRUE(config.Ok()) << config.ErrorText();
    server_ = std::make_unique<backend::BackendServer>(std::move(config).Value());
    server_->SetLogSink(nullptr);
    engine::Result<int> port = server_->Start(0);
    ASSERT_TRUE(port.Ok()) << port.ErrorText();
    origin_ = "http://127.0.0.1:" + std::to_string(*port);
    // Each send reads a later millisecond, so every timestamp differs; the stand-in's clock stands
    // at the same start, so the send times are fresh.
    engine::WallClock::SetUtcSource([now = kGameClockStart]() mutable { return now++; });
    server_->SetClock([] { return kGameClockStart; });
    engine::WallClock::SetZoneOffset(480);
  }

  void TearDown() override {
    AppFace::Self().AssembleAppFace(nullptr);
    engine::WallClock::SetUtcSource(nullptr);
    engine::WallClock::SetZoneOffset(std::nullopt);
  }

  /// Installs a scripted face; calls nobody scripted are allowed and answer empty.
  std::shared_ptr<::testing::NiceMock<MockAppFace>> InstallFace() {
    auto face = std::make_shared<::testing::NiceMock<MockAppFace>>();
    AppFace::Self().AssembleAppFace(face);
    return face;
  }

  std::shared_ptr<Network::Config::ServerPrefixCfg> Row(const std::string& path, const std::string& desKey,
                                                        const std::string& secret) {
    auto row = std::make_shared<Network::Config::ServerPrefixCfg>();
    row->SetPrefix(origin_ + path).SetApiKey("test-key").SetApiSecret(secret).SetDesKey(desKey);
    return row;
  }
  std::shared_ptr<EchoWebApi> Utf8Api() { return std::make_shared<EchoWebApi>(Row("/api", "netkey01", "net-secret"), false); }
  std::shared_ptr<EchoWebApi> Base64Api() {
    return std::make_shared<EchoWebApi>(Row("/b64", "bmV0a2V5MDI", "b64-secret"), true);
  }

  /// Pumps until the promise resolves and hands back its value.
  template <typename T>
  T Await(engine::Promise<T> promise) {
    T answer{};
    bool answered = false;
    promise.Then([&](const T& value) {
      answer = value;
      answered = true;
    });
    EXPECT_TRUE(PumpUntil([&] { return answered; }));
    return answer;
  }

  /// Runs frames until `done` holds or `realSeconds` of real time pass. Virtual time runs far
  /// ahead of real time (a frame is 1/60 s, with a short real pause between frames), so a time-out
  /// of a second fires long before a reply delayed by a real half second arrives.
  bool PumpUntil(const std::function<bool()>& done, double realSeconds = 10) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      engine_.RunFrame();
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return true;
  }
  /// Runs frames for a stretch of real time.
  void PumpFor(double realSeconds) {
    PumpUntil([] { return false; }, realSeconds);
  }

  // The server outlives the engine: the engine's HTTP client closes its kept-alive connections
  // first, so the server stops without waiting for them to time out.
  std::unique_ptr<backend::BackendServer> server_;
  std::string origin_;
  engine::Engine engine_;
};

}  // namespace NetLayer::test
