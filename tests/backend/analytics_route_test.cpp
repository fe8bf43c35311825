// The analytics route: credentials in the path, records kept in an SQLite file that outlives the server.
#include <httplib.h>

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "backend/src/backend_server.h"
#include "engine/base/json.h"
#include "tests/engine/io/temp_folder.h"

namespace backend {
namespace {

// The route path is only a prefix here: the targets below append the key, the secret and the send
// time, as in /osprey/s/key/sec-ret/1767225600000.
constexpr const char* kConfig = R"({
  "host": "127.0.0.1", "port": 0, "threads": 4,
  "services": [{"name": "plain", "apiSecret": "sec-ret", "apiKey": "key", "keyParam": "", "bodyForm": "plain"}],
  "routes": [{"method": "POST", "path": "/osprey/s", "service": "plain", "kind": "analytics"}]
})";

constexpr std::int64_t kNowMs = 1767225600000;

class AnalyticsRouteTest : public ::testing::Test {
 protected:
  // EXPECT is used rather than ASSERT because a fatal assertion returns without a value, which
  // does not compile in a function that returns a pointer.
  std::unique_ptr<BackendServer> StartServer() {
    engine::Result<ResolvedConfig> config = ParseBackendConfig(kConfig);
    EXPECT_TRUE(config.Ok()) << config.ErrorText();
    // Set before the server is built from the config, so each server started in one test opens the
    // same file.
    config->analyticsDb = Database().string();
    auto server = std::make_unique<BackendServer>(std::move(config).Value());
    server->SetLogSink(nullptr);
    server->SetClock([] { return kNowMs; });
    EXPECT_TRUE(server->Start(0).Ok());
    return server;
  }
  std::filesystem::path Database() const { return folder_.Path() / "analytics.db"; }
  static httplib::Result Post(BackendServer& server, const std::string& target, const std::string& body) {
    // Port 0 lets the system choose, so the real port has to be asked of the running server.
    httplib::Client client("127.0.0.1", server.port());
    return client.Post(target, body, "application/json");
  }

  engine::test::TempFolder folder_;
};

TEST_F(AnalyticsRouteTest, StoresEveryRecordOfABatchInAFileThatOutlivesTheServer) {
  {
    // The inner scope destroys the first server before the second starts, so what is read back
    // below can only have come from the file.
    auto server = StartServer();
    ASSERT_FALSE(std::filesystem::exists(Database())) << "no file before the first record";
    httplib::Result reply = Post(*server, "/osprey/s/key/sec-ret/1767225600000", R"([{"pn":9,"op":"a"},{"pn":1}])");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(engine::ParseJson(reply->body).Value()["sc"], "SUCCESS");
  }
  auto server = StartServer();
  engine::Result<std::vector<std::string>> stored = server->StoredAnalytics();
  ASSERT_TRUE(stored.Ok()) << stored.ErrorText();
  ASSERT_EQ(stored->size(), 2u);
  // The record comes back as the same text, with its members in the order they were sent.
  EXPECT_EQ((*stored)[0], R"({"pn":9,"op":"a"})");
}

TEST_F(AnalyticsRouteTest, RefusesWrongCredentialsAndBodiesThatAreNotRecordsAndStoresNothing) {
  struct Case {
    const char* target;
    const char* body;
    int status;
  };
  // The clock stands at 1767225600000 and the window is 300000 ms to either side, edges included.
  // Thus 1767225299999 and 1767225900001 give 401, while 1767225300000 and 1767225900000 pass the
  // time check and fail on the body with 400. The twenty-digit time is larger than a 64-bit
  // integer can hold.
  const Case cases[] = {
      {"/osprey/s/key/wrong/1767225600000", R"([{"pn":9}])", 401},
      {"/osprey/s/key/sec-ret/not-a-time", R"([{"pn":9}])", 401},
      {"/osprey/s/key/sec-ret", R"([{"pn":9}])", 401},
      {"/osprey/s", R"([{"pn":9}])", 404},
      {"/osprey/s/other-key/sec-ret/1767225600000", R"([{"pn":9}])", 401},
      {"/osprey/s/key/sec-ret/1767225299999", R"([{"pn":9}])", 401},
      {"/osprey/s/key/sec-ret/1767225900001", R"([{"pn":9}])", 401},
      {"/osprey/s/key/sec-ret/99999999999999999999", R"([{"pn":9}])", 401},
      {"/osprey/s/key/sec-ret/1767225300000", R"({"pn":9})", 400},
      {"/osprey/s/key/sec-ret/1767225900000", R"([{"pn":9}, 3])", 400},
      {"/osprey/s/key/sec-ret/1767225600000", "not json", 400},
  };
  auto server = StartServer();
  for (const Case& c : cases) {
    httplib::Result reply = Post(*server, c.target, c.body);
    ASSERT_TRUE(reply) << c.target;
    EXPECT_EQ(reply->status, c.status) << c.target << " " << c.body;
    EXPECT_NE(reply->body.find("\"code\""), std::string::npos) << "a refusal, never \"sc\"";
  }
  // The batch [{"pn":9}, 3] begins with a good record, so an empty store shows that the whole
  // batch is checked before anything is written.
  EXPECT_TRUE(server->StoredAnalytics()->empty()) << "a refused batch is stored not even in part";
}

}  // namespace
}  // namespace backend
