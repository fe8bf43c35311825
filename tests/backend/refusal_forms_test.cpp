// The shipped stand-in refuses each server family in the family's own error form: unsigned
// requests to every signed family, a path no route answers under a family's prefix, a body past
// the limit. And the IP-region route holds its send time ("ts", in seconds) to the same five
// minutes as every other signed route.
#include <httplib.h>

#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "backend/src/backend_server.h"
#include "engine/base/base64.h"
#include "engine/base/cipher.h"
#include "engine/base/digest.h"
#include "engine/base/json.h"
#include "tests/backend/local_client.h"
#include "tests/source_path.h"

namespace backend {
namespace {

constexpr std::int64_t kNowMs = 1767225600000;

class RefusalFormsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Result<ResolvedConfig> config = LoadBackendConfig(SourcePath("backend/config/backend.json"));
    ASSERT_TRUE(config.Ok()) << config.ErrorText();
    config->analyticsDb.clear();
    config->limits.bodyBytes = 1024;
    config_ = *config;
    server_ = std::make_unique<BackendServer>(std::move(config).Value());
    server_->SetLogSink([](const std::string&) {});
    server_->SetClock([] { return kNowMs; });
    ASSERT_TRUE(server_->Start(0).Ok());
  }
  httplib::Client Client() { return LocalClient(server_->port()); }
  const Service& ServiceNamed(const std::string& name) {
    return config_.services[static_cast<size_t>(ServiceIndex(config_.services, name))];
  }

  ResolvedConfig config_;
  std::unique_ptr<BackendServer> server_;
};

TEST_F(RefusalFormsTest, EveryFamilyIsRefusedInItsOwnWords) {
  const struct Case {
    const char* method;
    const char* path;
    int status;
    const char* pointer;
    engine::Json code;
  } cases[] = {
      {"GET", "/coinmere/api/v1/user", 401, "/errorCode", 2001},
      {"POST", "/coinmere/api/v1/user/login", 401, "/errorCode", 2001},
      {"GET", "/coinmere/api/v1/no-such-call", 404, "/errorCode", 1000},
      {"GET", "/reefhall/api/v1/user", 401, "/errorCode", 2001},
      {"GET", "/lottery/api/v3/user", 401, "/code", 20000},
      {"POST", "/account/v3/visitor/login", 401, "/error_result/error_code", "UNAUTHORIZED"},
      {"POST", "/account/v3/no-such-call", 404, "/error_result/error_code", "NOT_FOUND"},
      {"POST", "/paygateway/api/v2/paypal/preorder", 401, "/error_result/error_code", "UNAUTHORIZED"},
      {"POST", "/review/ISO1950001", 401, "/error_code", 401},
      {"POST", "/brightmoor/ISO1801101", 401, "/error_code", 401},
      {"POST", "/granary/ISO1819001", 401, "/errorCode", 401},
      {"GET", "/version/api/v4/product/versions", 401, "/message", "bad key"},
      {"POST", "/osprey/e/key/secret/1", 401, "/sc", "UNAUTHORIZED"},
      {"GET", "/abtest/cfg", 401, "/success", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.path);
    httplib::Client client = Client();
    httplib::Result reply = std::string(c.method) == "GET" ? client.Get(c.path) : client.Post(c.path, "", "application/json");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, c.status);
    EXPECT_FALSE(reply->has_header("X-Crypto")) << "refusals are plain JSON text";
    engine::Result<engine::Json> body = engine::ParseJson(reply->body);
    ASSERT_TRUE(body.Ok()) << reply->body;
    EXPECT_EQ(body->value(engine::Json::json_pointer(c.pointer), engine::Json()), c.code) << reply->body;
  }
  // The game families carry the server's time beside their code.
  httplib::Result coinmere = Client().Get("/coinmere/api/v1/user");
  ASSERT_TRUE(coinmere);
  EXPECT_EQ(engine::ParseJson(coinmere->body)->value("timestamp", 0LL), kNowMs);
  // A body past the limit is refused by the server library before any route runs: still the family's words.
  httplib::Result big = Client().Post("/account/v3/visitor/login", std::string(4096, 'x'), "application/json");
  ASSERT_TRUE(big);
  EXPECT_EQ(big->status, 413);
  EXPECT_EQ(engine::ParseJson(big->body)->value(engine::Json::json_pointer("/error_result/error_msg"), ""),
            "request body too large");
}

TEST_F(RefusalFormsTest, ClientsThatDecodeEveryReplyGetTheirRefusalEncoded) {
  // The subscription client decodes each reply as quoted Base64 of DES, whatever its status.
  httplib::Result subscription = Client().Post("/subscription/ISO1865003", "", "application/json");
  ASSERT_TRUE(subscription);
  EXPECT_EQ(subscription->status, 401);
  const std::string& quoted = subscription->body;
  ASSERT_GE(quoted.size(), 2u);
  ASSERT_EQ(quoted.front(), '"');
  engine::Result<engine::Bytes> cipher = engine::Base64Decode(quoted.substr(1, quoted.size() - 2));
  ASSERT_TRUE(cipher.Ok());
  engine::Result<engine::Bytes> plain = engine::DesEcbDecrypt(*cipher, ServiceNamed("subscription").desKey);
  ASSERT_TRUE(plain.Ok());
  const engine::Json body = *engine::ParseJson(engine::ToText(*plain));
  EXPECT_EQ(body["success"], 0);
  EXPECT_EQ(body["errorResult"]["code"], "UNAUTHORIZED");
  // The IP-region reply is bare text.
  httplib::Result region = Client().Get("/ipbelong/api/v1");
  ASSERT_TRUE(region);
  EXPECT_EQ(region->status, 401);
  EXPECT_EQ(region->body, "missing signature");
}

TEST_F(RefusalFormsTest, TheIpRegionRouteRefusesSendTimesMoreThanFiveMinutesOff) {
  const Service& region = ServiceNamed("ip-belong");
  const struct {
    std::int64_t offsetSeconds;
    int status;
  } cases[] = {{0, 200}, {-299, 200}, {299, 200}, {-301, 401}, {301, 401}, {-86400, 401}};
  for (const auto& c : cases) {
    const std::string ts = std::to_string(kNowMs / 1000 + c.offsetSeconds);
    const std::string sign = engine::Md5Hex(engine::AsBytes(region.apiKey + ts + region.apiSecret));
    httplib::Result reply = Client().Get(("/ipbelong/api/v1?id=" + region.apiKey + "&ts=" + ts + "&sign=" + sign).c_str());
    ASSERT_TRUE(reply) << c.offsetSeconds;
    EXPECT_EQ(reply->status, c.status) << c.offsetSeconds << " s: " << reply->body;
  }
}

}  // namespace
}  // namespace backend
