// The stand-in against peers that do not play by the rules: oversized, deeply nested or key-stuffed
// bodies, endless headers, slow and idle connections, stale or future send times and wrong keys.
// Every case ends in a clear refusal, and a conformant client is still answered meanwhile.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "backend/src/backend_server.h"
#include "engine/base/base64.h"
#include "engine/base/cipher.h"
#include "engine/base/digest.h"
#include "tests/backend/local_client.h"
#include "tests/engine/io/temp_folder.h"

namespace backend {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr std::int64_t kNowMs = 1767225600000;

// The "signed" and "ads" services share one HMAC secret, so a single signing helper serves both.
// The "analytics" service takes its credentials from the path and has a secret of its own.
constexpr const char* kConfig = R"({
  "host": "127.0.0.1", "port": 0, "threads": 4,
  "services": [
    {"name": "clock", "bodyForm": "plain"},
    {"name": "signed", "signHeader": "X-Signature", "apiSecret": "hmac-secret", "apiKey": "the-key",
     "bodyForm": "plain"},
    {"name": "analytics", "apiSecret": "path-secret", "apiKey": "path-key", "keyParam": "", "bodyForm": "plain"},
    {"name": "ads", "signHeader": "X-Signature", "apiSecret": "hmac-secret", "desKey": "8bytekey", "bodyForm": "raw"}
  ],
  "routes": [
    {"method": "GET", "path": "/time", "service": "clock", "kind": "time"},
    {"method": "POST", "path": "/echo", "service": "signed", "kind": "echo"},
    {"method": "POST", "path": "/e", "service": "analytics", "kind": "analytics"},
    {"method": "POST", "path": "/ads", "service": "ads", "kind": "ad_modules"}
  ]
})";

std::string HandSign(const std::string& text) {
  return engine::Base64UrlEncode(engine::HmacSha256(engine::AsBytes(std::string("hmac-secret")), engine::AsBytes(text)));
}

// Depth 3 gives "[[[]]]", which is well-formed JSON, so depth is the only thing to object to.
std::string Nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// A count of 2 gives {"k0":1,"k1":1,"end":0}. The final member takes up the comma that the loop
// leaves behind.
std::string ManyKeys(int count) {
  std::string text = "{";
  for (int i = 0; i < count; ++i) text += "\"k" + std::to_string(i) + "\":1,";
  return text + "\"end\":0}";
}

// A raw loopback connection that sends what it is told and nothing more.
class RawPeer {
 public:
  explicit RawPeer(int port) : sock_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(sock_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~RawPeer() { ::close(sock_); }
  bool connected() const { return connected_; }
  void Send(const std::string& bytes) { (void)::send(sock_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
  // What arrives within `wait`, until the server closes or pauses.
  std::string Receive(std::chrono::milliseconds wait) {
    timeval timeout{static_cast<time_t>(wait.count() / 1000), static_cast<suseconds_t>(wait.count() % 1000 * 1000)};
    ::setsockopt(sock_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    std::string got;
    char buffer[4096];
    for (ssize_t n; (n = ::recv(sock_, buffer, sizeof buffer, 0)) > 0;) got.append(buffer, static_cast<size_t>(n));
    return got;
  }
  // True once the server has closed the connection.
  bool ClosedByServer(std::chrono::milliseconds wait) {
    timeval timeout{static_cast<time_t>(wait.count() / 1000), static_cast<suseconds_t>(wait.count() % 1000 * 1000)};
    ::setsockopt(sock_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    char buffer[512];
    for (;;) {
      const ssize_t got = ::recv(sock_, buffer, sizeof buffer, 0);
      if (got == 0) return true;
      if (got < 0) return errno != EAGAIN && errno != EWOULDBLOCK;
    }
  }

 private:
  int sock_;
  bool connected_ = false;
};

class HostilePeerTest : public ::testing::Test {
 protected:
  void Start(ConnectionLimits limits = {}, const std::string& analyticsDb = "") {
    engine::Result<ResolvedConfig> config = ParseBackendConfig(kConfig);
    ASSERT_TRUE(config.Ok()) << config.ErrorText();
    config->limits = limits;
    config->analyticsDb = analyticsDb;
    server_ = std::make_unique<BackendServer>(std::move(config).Value());
    server_->SetLogSink([this](const std::string& line) {
      std::lock_guard<std::mutex> guard(logLock_);
      log_ += line + "\n";
    });
    server_->SetClock([] { return kNowMs; });
    ASSERT_TRUE(server_->Start(0).Ok());
  }
  httplib::Client Client() { return LocalClient(server_->port()); }
  httplib::Result SignedEcho(const std::string& body, const std::string& query = "api_key=the-key&timestamp=1767225600000") {
    return Client().Post(("/echo?" + query).c_str(), {{"X-Signature", HandSign("POST\n/echo\n" + query + "\n" + body)}},
                         body, "application/json");
  }

  std::string Log() {
    std::lock_guard<std::mutex> guard(logLock_);
    return log_;
  }

  // Before the server, so the server stops (and its workers with it) before these go.
  std::mutex logLock_;
  std::string log_;
  std::unique_ptr<BackendServer> server_;
};

// The cases cover the checks a request must pass: signature, key, send time and well-formed body.
// The badly signed body with 60000 keys must get 401 and not a verdict on its content, so the
// signature is checked before such a body costs any parsing.
TEST_F(HostilePeerTest, BodiesAndSendTimesItCannotUseAreRefusedBeforeTheyAreParsed) {
  Start();
  // When signedRight is false, the signature is made over the word "other" instead of the body.
  // The wrong-key and send-time cases are correctly signed, so their refusal is not owed to the
  // signature. The trailing-bytes body gives its length of 5 because the literal would otherwise
  // end at the zero byte, and 1e999 is beyond the range of a double. With the clock at
  // 1767225600000, a send time 300000 ms old is accepted and one of 300001 ms is not.
  const struct {
    std::string name, query, body;
    bool signedRight;
    int status;
    std::string message;
  } cases[] = {
      {"deep nesting", "api_key=the-key&timestamp=1767225600000", Nested(100000), true, 400, "malformed body"},
      {"trailing bytes", "api_key=the-key&timestamp=1767225600000", std::string("{}\0{}", 5), true, 400, "malformed body"},
      {"non-finite number", "api_key=the-key&timestamp=1767225600000", "[1e999]", true, 400, "malformed body"},
      {"many keys, bad signature", "api_key=the-key&timestamp=1767225600000", ManyKeys(60000), false, 401, "bad signature"},
      {"wrong key", "api_key=other&timestamp=1767225600000", "{}", true, 401, "bad key"},
      {"no key", "timestamp=1767225600000", "{}", true, 401, "bad key"},
      {"stale time", "api_key=the-key&timestamp=1767225299999", "{}", true, 401, "stale or future timestamp"},
      {"future time", "api_key=the-key&timestamp=1767225900001", "{}", true, 401, "stale or future timestamp"},
      {"no time", "api_key=the-key", "{}", true, 401, "missing timestamp"},
      {"time too long to be one", "api_key=the-key&timestamp=17672256000000000000000", "{}", true, 401, "stale"},
      {"edge of the window", "api_key=the-key&timestamp=1767225300000", "{}", true, 200, "\"code\":0"},
  };
  for (const auto& c : cases) {
    const std::string signature = HandSign("POST\n/echo\n" + c.query + "\n" + (c.signedRight ? c.body : "other"));
    httplib::Result reply =
        Client().Post(("/echo?" + c.query).c_str(), {{"X-Signature", signature}}, c.body, "application/json");
    ASSERT_TRUE(reply) << c.name;
    EXPECT_EQ(reply->status, c.status) << c.name;
    EXPECT_THAT(reply->body, HasSubstr(c.message)) << c.name;
  }
}

TEST_F(HostilePeerTest, AnalyticsRecordsNestedTooDeeplyAreRefusedAndTheServerLivesOn) {
  Start();
  const std::string deepRecord = "[{\"pn\":1,\"x\":" + Nested(100000) + "}]";
  httplib::Result reply = Client().Post("/e/path-key/path-secret/1767225600000", deepRecord, "application/json");
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 400);
  httplib::Result wrongKey = Client().Post("/e/stolen/path-secret/1767225600000", "[{\"pn\":1}]", "application/json");
  ASSERT_TRUE(wrongKey);
  EXPECT_EQ(wrongKey->status, 401);
  EXPECT_TRUE(server_->StoredAnalytics()->empty());
  EXPECT_THAT(Log(), Not(HasSubstr("path-secret")));
  EXPECT_THAT(Log(), Not(HasSubstr("path-key")));
  EXPECT_THAT(Log(), HasSubstr("POST /e -> 400"));
}

TEST_F(HostilePeerTest, SizesPastTheLimitsAreRefused) {
  ConnectionLimits limits;
  limits.bodyBytes = 64 * 1024;
  Start(limits);
  // The four characters of brackets and quotes bring the body to 65540 bytes, just over the limit
  // of 65536.
  httplib::Result big = SignedEcho("[\"" + std::string(limits.bodyBytes, 'x') + "\"]");
  ASSERT_TRUE(big);
  EXPECT_EQ(big->status, 413);
  httplib::Headers many;
  // A hundred tiny headers test the limit on their number, whereas the three wide ones below test
  // their total size of over 24000 bytes.
  for (int i = 0; i < 100; ++i) many.emplace("X-Filler-" + std::to_string(i), "1");
  httplib::Result manyHeaders = Client().Get("/time", many);
  ASSERT_TRUE(manyHeaders);
  EXPECT_EQ(manyHeaders->status, 431);
  httplib::Result wideHeaders = Client().Get("/time", {{"X-A", std::string(8000, 'a')}, {"X-B", std::string(8000, 'b')},
                                                      {"X-C", std::string(8000, 'c')}});
  // Both outcomes are accepted because the server may cut the connection while the client is still
  // sending, in which case no status arrives.
  EXPECT_TRUE(!wideHeaders || wideHeaders->status == 431);
  // Headers without end: the connection is cut once the budget is spent.
  RawPeer endless(server_->port());
  ASSERT_TRUE(endless.connected());
  endless.Send("GET /time HTTP/1.1\r\nHost: x\r\n");
  // The lines are 52 to 55 bytes long, 108890 bytes together, and the blank line that would end
  // the headers is never sent.
  for (int i = 0; i < 2000; ++i) endless.Send("X-More-" + std::to_string(i) + ": " + std::string(40, 'm') + "\r\n");
  EXPECT_TRUE(endless.ClosedByServer(std::chrono::seconds(5)));
  // The refusals must leave the server working, so an ordinary request is made last.
  httplib::Result fine = Client().Get("/time");
  ASSERT_TRUE(fine);
  EXPECT_EQ(fine->status, 200);
}

TEST_F(HostilePeerTest, SlowAndIdleConnectionsCannotStarveTheWorkers) {
  Start();  // four workers, the shipped limits
  std::vector<std::unique_ptr<RawPeer>> slow;
  for (int i = 0; i < 40; ++i) {
    slow.push_back(std::make_unique<RawPeer>(server_->port()));
    // Half the peers open and say nothing; the other half start a request and never finish it.
    if (i % 2 == 1) slow.back()->Send("POST /echo HTTP/1.1\r\nContent-Length: 100\r\n\r\n{");
  }
  const auto started = std::chrono::steady_clock::now();
  httplib::Result answered = Client().Get("/time");
  const auto took = std::chrono::steady_clock::now() - started;
  ASSERT_TRUE(answered) << "a conformant client behind 40 slow ones must be answered";
  EXPECT_EQ(answered->status, 200);
  EXPECT_LT(took, ConnectionLimits{}.idle) << "answered before any slow peer could be cut";
  int stillHeld = 0;
  for (const auto& peer : slow) stillHeld += peer->ClosedByServer(std::chrono::milliseconds(1)) ? 0 : 1;
  EXPECT_EQ(stillHeld, 40) << "the slow peers still hang on";

  // A peer that trickles one byte at a time is cut at the request deadline.
  ConnectionLimits limits;
  limits.idle = std::chrono::milliseconds(300);
  limits.request = std::chrono::milliseconds(600);
  Start(limits);
  RawPeer trickle(server_->port());
  const std::string request = "GET /time HTTP/1.1\r\nHost: x\r\n\r\n";
  bool cut = false;
  for (size_t i = 0; i < request.size() && !cut; ++i) {
    trickle.Send(request.substr(i, 1));
    cut = trickle.ClosedByServer(std::chrono::milliseconds(100));
  }
  EXPECT_TRUE(cut);
  // A silent one at the idle limit.
  RawPeer silent(server_->port());
  EXPECT_TRUE(silent.ClosedByServer(std::chrono::seconds(3)));
}

TEST_F(HostilePeerTest, RequestsSentTogetherOrAfterTheGoAheadAreAnswered) {
  Start();
  // Two requests in one write: both answered, in order, on the one connection.
  RawPeer together(server_->port());
  together.Send("GET /time HTTP/1.1\r\nHost: x\r\n\r\nGET /nowhere HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
  const std::string both = together.Receive(std::chrono::seconds(3));
  const size_t first = both.find("HTTP/1.1 200");
  const size_t second = both.find("HTTP/1.1 404");
  EXPECT_NE(first, std::string::npos) << both;
  EXPECT_NE(second, std::string::npos) << both;
  EXPECT_LT(first, second);
  // A client that sends its body only once told to go on.
  const std::string body = "{\"a\":1}";
  const std::string query = "api_key=the-key&timestamp=1767225600000";
  RawPeer waiting(server_->port());
  waiting.Send("POST /echo?" + query + " HTTP/1.1\r\nHost: x\r\nX-Signature: " + HandSign("POST\n/echo\n" + query + "\n" + body) +
               "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nExpect: 100-continue\r\nConnection: close\r\n\r\n");
  EXPECT_THAT(waiting.Receive(std::chrono::milliseconds(500)), HasSubstr("100 Continue"));
  waiting.Send(body);
  EXPECT_THAT(waiting.Receive(std::chrono::seconds(3)), HasSubstr(R"({"code":0,"msg":"ok","data":{"a":1}})"));
}

TEST_F(HostilePeerTest, StoreFailuresAndAdvertIdsNearTheTopAreAnsweredWithoutInternals) {
  engine::test::TempFolder folder;
  // A folder where the database file should be: the store cannot open it.
  const std::filesystem::path blocked = folder.Path() / "analytics.db";
  std::filesystem::create_directories(blocked);
  Start({}, blocked.string());
  httplib::Result stored = Client().Post("/e/path-key/path-secret/1767225600000", "[{\"pn\":1}]", "application/json");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->status, 503);
  EXPECT_THAT(stored->body, Not(HasSubstr(folder.Path().string())));
  EXPECT_THAT(Log(), HasSubstr("analytics store"));

  const engine::Bytes key = engine::ToBytes("8bytekey");
  for (const char* id : {"9223372036854775807", "18446744073709551615", "922337203685477580"}) {
    const std::string body = std::string(R"({"device":{},"virtual_id":)") + id + "}";
    const std::string query = "timestamp=1767225600000";
    const std::string cipher = engine::ToText(*engine::DesEcbEncrypt(engine::AsBytes(body), key));
    httplib::Result reply = Client().Post(("/ads?" + query).c_str(), {{"X-Signature", HandSign("POST\n/ads\n" + query + "\n" + body)}},
                                          cipher, "application/json");
    ASSERT_TRUE(reply) << id;
    ASSERT_EQ(reply->status, 200) << id;
    const std::string plain = engine::ToText(*engine::DesEcbDecrypt(engine::AsBytes(reply->body), key));
    EXPECT_THAT(plain, HasSubstr(std::string(id) == "922337203685477580" ? "\"module_id\":9223372036854775801"
                                                                          : "unknown virtual id"))
        << id;
  }
}

}  // namespace
}  // namespace backend
