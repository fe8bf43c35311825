#pragma once
// What the further clients' tests share: the backend stand-in with its shipped config and fixture
// tables on an ephemeral loopback port, the game's own server rows pointed at it, a store for the
// net layer's preferences, and readers of what the stand-in received.
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/base64.h"
#include "engine/base/cipher.h"
#include "engine/io/stores.h"
#include "framework/core/app_stores.h"
#include "framework/core/common_prefs_mgr.h"
#include "framework/core/config_mgr.h"
#include "net/core/server_prefix_cfg.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/net/net_fixture.h"
#include "tests/source_path.h"

namespace NetLayer::test {

class ExtraTest : public NetTest {
 protected:
  engine::Result<backend::ResolvedConfig> BackendConfig() override {
    return backend::LoadBackendConfig(SourcePath("backend/config/backend.json"));
  }

  void SetUp() override {
    AppStores::Use(engine::Stores::Open(folder_.Path()));
    CommonPrefsMgr::Instance().CleanRecord();
    NetTest::SetUp();
    // The server logs from its own threads, possibly after the test's end.
    server_->SetLogSink([log = log_](const std::string& line) {
      std::lock_guard<std::mutex> guard(log->lock);
      log->lines.push_back(line);
    });
    configs_.InitCoinfig<Network::Config::ServerPrefixCfg>(ReadFile(SourcePath("data/ServerPrefixCfg.json")));
    face = InstallFace();
  }

  void TearDown() override {
    NetTest::TearDown();
    AppStores::Use(nullptr);
  }

  static std::string ReadFile(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }

  /// The game's row of this key with its origin moved to the stand-in's port.
  std::shared_ptr<Network::Config::ServerPrefixCfg> GameRow(int key) {
    std::shared_ptr<Network::Config::ServerPrefixCfg> shipped = configs_.GetConfig<Network::Config::ServerPrefixCfg>(key);
    EXPECT_NE(shipped, nullptr) << "row " << key;
    if (!shipped) return std::make_shared<Network::Config::ServerPrefixCfg>();
    auto row = std::make_shared<Network::Config::ServerPrefixCfg>(*shipped);
    const size_t path = row->prefix.find('/', std::string("http://").size());
    row->SetPrefix(origin_ + (path == std::string::npos ? std::string() : row->prefix.substr(path)));
    return row;
  }

  /// The last request the stand-in answered.
  backend::ReceivedRequest Last() {
    std::vector<backend::ReceivedRequest> all = server_->Received();
    EXPECT_FALSE(all.empty());
    return all.empty() ? backend::ReceivedRequest{} : all.back();
  }

  static std::string PathOf(const backend::ReceivedRequest& request) {
    return request.target.substr(0, request.target.find('?'));
  }

  /// The query keys in the order sent.
  static std::vector<std::string> QueryKeys(const backend::ReceivedRequest& request) {
    std::vector<std::string> keys;
    size_t mark = request.target.find('?');
    if (mark == std::string::npos) return keys;
    std::istringstream pairs(request.target.substr(mark + 1));
    for (std::string pair; std::getline(pairs, pair, '&');) keys.push_back(pair.substr(0, pair.find('=')));
    return keys;
  }

  static std::optional<std::string> Query(const backend::ReceivedRequest& request, const std::string& key) {
    size_t mark = request.target.find('?');
    if (mark == std::string::npos) return std::nullopt;
    std::istringstream pairs(request.target.substr(mark + 1));
    for (std::string pair; std::getline(pairs, pair, '&');) {
      size_t equals = pair.find('=');
      if (pair.substr(0, equals) == key) return equals == std::string::npos ? "" : pair.substr(equals + 1);
    }
    return std::nullopt;
  }

  static std::optional<std::string> Header(const backend::ReceivedRequest& request, const std::string& name) {
    for (const auto& [key, value] : request.headers) {
      if (key == name) return value;
    }
    return std::nullopt;
  }

  /// The URL-safe DES text of a query value, deciphered with the given key bytes.
  static std::optional<engine::Json> DecipherQuery(const std::string& text, engine::BytesView key) {
    engine::Result<engine::Bytes> cipher = engine::Base64UrlDecode(text);
    if (!cipher) return std::nullopt;
    engine::Result<engine::Bytes> plain = engine::DesEcbDecrypt(*cipher, key);
    if (!plain) return std::nullopt;
    engine::Result<engine::Json> json = engine::ParseJson(engine::ToText(*plain));
    if (!json) return std::nullopt;
    return std::move(json).Value();
  }

  /// The body as the stand-in deciphered it, parsed; null for an empty body.
  static engine::Json BodyOf(const backend::ReceivedRequest& request) {
    if (request.body.empty()) return nullptr;
    engine::Result<engine::Json> json = engine::ParseJson(request.body);
    return json ? std::move(json).Value() : engine::Json("unreadable");
  }

  /// Every error report the face received, as (entrance, tab).
  std::vector<std::pair<std::string, std::string>> errorReports;
  void RecordErrorReports() {
    ON_CALL(*face, Upload(::testing::_, ::testing::_, ::testing::_, ::testing::_, ::testing::_))
        .WillByDefault([this](const std::string& op, const std::string& entrance, const std::string& tab,
                              const std::string&, const std::string&) {
          if (op == "request_error") errorReports.emplace_back(entrance, tab);
        });
  }

  /// The stand-in's log lines so far.
  std::vector<std::string> LogLines() {
    std::lock_guard<std::mutex> guard(log_->lock);
    return log_->lines;
  }

  std::shared_ptr<::testing::NiceMock<MockAppFace>> face;

 private:
  struct Log {
    std::mutex lock;
    std::vector<std::string> lines;
  };
  std::shared_ptr<Log> log_ = std::make_shared<Log>();
  engine::test::TempFolder folder_;
  ConfigMgr configs_{[](const std::string&) { return std::optional<std::string>(); }, u"qkzmvwta"};
};

}  // namespace NetLayer::test
