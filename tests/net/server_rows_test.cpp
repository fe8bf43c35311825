// The built-in endpoint rows and the backend stand-in's shipped config must agree, or the game's
// requests are refused on one machine.
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "backend/src/backend_config.h"
#include "framework/core/config_mgr.h"
#include "net/core/server_prefix_cfg.h"

namespace NetLayer {
namespace {

using Network::Config::ServerPrefixCfg;

std::string ReadFile(const std::string& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(ServerPrefixRows, TheGamesRowsPointAtTheStandInAndShareItsKeys) {
  ConfigMgr configs([](const std::string&) { return std::optional<std::string>(); }, u"qkzmvwta");
  configs.InitCoinfig<ServerPrefixCfg>(ReadFile("data/ServerPrefixCfg.json"));
  engine::Result<backend::ResolvedConfig> stand = backend::LoadBackendConfig("backend/config/backend.json");
  ASSERT_TRUE(stand.Ok()) << stand.ErrorText();
  const std::string origin = "http://" + stand->host + ":" + std::to_string(stand->port);

  for (int key : {1, 3, 5, 6}) {
    std::shared_ptr<ServerPrefixCfg> row = configs.GetConfig<ServerPrefixCfg>(key);
    ASSERT_NE(row, nullptr) << key;
    EXPECT_EQ(row->Key(), key);
    EXPECT_EQ(row->prefix.rfind(origin, 0), 0u) << key << ": " << row->prefix;
    if (row->apiSecret.empty()) continue;
    bool matched = false;
    for (const backend::Service& service : stand->services) {
      matched = matched || service.apiSecret == row->apiSecret;
    }
    EXPECT_TRUE(matched) << "row " << key << " has a secret the stand-in does not hold";
  }
}

TEST(ServerPrefixRows, SettersAndParseFillEveryField) {
  auto row = std::make_shared<ServerPrefixCfg>();
  row->SetPrefix("p").SetCID(7).SetApiKey("k").SetApiSecret("s").SetDesKey("d").SetSignKey("g");
  const std::string expected =
      R"({"key":0,"prefix":"p","cid":7,"apiKey":"k","apiSecret":"s","desKey":"d","signKey":"g"})";
  EXPECT_EQ(engine::ToJsonText(*row), expected);
  EXPECT_EQ(engine::ToJsonText(ServerPrefixCfg::Parse("p", 7, "k", "s", "d", "g")), expected);
}

}  // namespace
}  // namespace NetLayer
