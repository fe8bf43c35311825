#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "backend/src/backend_config.h"
#include "backend/src/wire_check.h"
#include "tests/source_path.h"

namespace backend {
namespace {

using ::testing::HasSubstr;

TEST(BackendKeyForms, Utf8TakesTheFirstEightBytesAndBase64PadsDecodesAndFills) {
  struct Case {
    std::string text;
    KeyForm form;
    engine::Bytes expected;
  };
  const Case cases[] = {
      {"12345678abc", KeyForm::Utf8, engine::ToBytes("12345678")},
      // Six characters: "AA" makes a quad, six bytes decode, two zero bytes follow.
      {"QUJDRE", KeyForm::Base64, {'A', 'B', 'C', 'D', 0x40, 0, 0, 0}},
      // Twelve characters decode to nine bytes; the first eight are kept.
      {"QUJDREVGR0hJ", KeyForm::Base64, engine::ToBytes("ABCDEFGH")},
  };
  for (const Case& c : cases) {
    engine::Result<engine::Bytes> key = DesKeyBytes(c.text, c.form);
    ASSERT_TRUE(key.Ok()) << c.text;
    EXPECT_EQ(*key, c.expected) << c.text;
  }
  // Five bytes are too few for a UTF-8 key, which is not filled up with zeros as a short Base64
  // key is; "*" lies outside the Base64 alphabet.
  EXPECT_FALSE(DesKeyBytes("short", KeyForm::Utf8).Ok());
  EXPECT_FALSE(DesKeyBytes("no*base64", KeyForm::Base64).Ok());
}

TEST(BackendConfig, RejectsEntriesThatCannotWorkAndNamesThem) {
  struct Case {
    std::string text, message;
  };
  // Each text has a single fault, so the expected message cannot be hidden by another. The zip
  // entry, for instance, carries a valid eight-byte key to get past the key check.
  const Case cases[] = {
      {R"({"services":[{"name":"a","desKey":"short"}]})", "service \"a\": a UTF-8 DES key needs at least 8 bytes"},
      {R"({"services":[{"name":"a","desKey":"12345678","bodyForm":"zip"}]})", "unknown body form \"zip\""},
      {R"({"services":[{"name":"a","bodyForm":"plain","signHeader":"X-S"}]})", "signs requests but has no apiSecret"},
      {R"({"routes":[{"path":"/t","kind":"time","service":"gone"}]})", "unknown service \"gone\""},
      {R"({"routes":[{"path":"t","kind":"time"}]})", "the path must start with"},
      {R"({"routes":[{"path":"/t","kind":"time","fault":"explode"}]})", "unknown fault \"explode\""},
      {R"({"routes":[{"path":"/t","kind":"teleport"}]})", "unknown route kind"},
      {R"({"port":"eighty"})", "port"},
      {R"({"port":70000})", "port out of range"},
      {R"({"abTests":{"72x":{"cfgs":[]}}})", "\"72x\" is no test id"},
      {R"({"abTests":{"728":{"abtest_id":1}}})", "728 has no cfgs array"},
      {"{", ""},
  };
  for (const Case& c : cases) {
    engine::Result<ResolvedConfig> config = ParseBackendConfig(c.text);
    ASSERT_FALSE(config.Ok()) << c.text;
    // Only a fragment is compared, so the wording around it may change freely.
    EXPECT_THAT(config.ErrorText(), HasSubstr(c.message)) << c.text;
  }
}

TEST(BackendConfig, TheShippedConfigLoadsWithTheTimeRouteUnsigned) {
  engine::Result<ResolvedConfig> config = LoadBackendConfig(SourcePath("backend/config/backend.json"));
  ASSERT_TRUE(config.Ok()) << config.ErrorText();
  EXPECT_EQ(config->host, "127.0.0.1");
  const Route* time = nullptr;
  for (const Route& route : config->routes) {
    if (route.path == "/adv_time/time/getCurrentTime") time = &route;
  }
  ASSERT_NE(time, nullptr);
  EXPECT_EQ(time->kind, RouteKind::Time);
  ASSERT_GE(time->service, 0);
  EXPECT_TRUE(config->services[static_cast<size_t>(time->service)].signHeader.empty());
  EXPECT_EQ(config->analyticsDb, "analytics.db") << "in the data folder, never beside the config file";
  const Route* ads = nullptr;
  for (const Route& route : config->routes) {
    if (route.path == "/brightmoor/ISO1801101") ads = &route;
  }
  ASSERT_NE(ads, nullptr) << "the advert-module route below endpoint row 6's prefix";
  EXPECT_EQ(ads->kind, RouteKind::AdModules);
  ASSERT_GE(ads->service, 0);
  EXPECT_EQ(config->services[static_cast<size_t>(ads->service)].signHeader, "X-Signature");
  EXPECT_FALSE(LoadBackendConfig(SourcePath("backend/config/missing.json")).Ok());
}

}  // namespace
}  // namespace backend
