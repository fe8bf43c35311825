// The stand-in server on an ephemeral loopback port, driven by a plain HTTP client. Signatures here
// are built by hand from the written-out signing text, so a fault in the server's own signing shows.
#include <httplib.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "backend/src/backend_server.h"
#include "engine/base/base64.h"
#include "engine/base/cipher.h"
#include "engine/base/digest.h"
#include "engine/base/json.h"

namespace backend {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Between them the services cover each body form and both key forms. The Base64 key "QUJDREVGR0g"
// has eleven characters; one "A" completes the quad, nine bytes decode and the first eight,
// "ABCDEFGH", are the key. The /slow route names no service and waits 50 ms before it answers.
constexpr const char* kConfig = R"({
  "host": "127.0.0.1", "port": 0, "threads": 8,
  "services": [
    {"name": "clock", "bodyForm": "plain"},
    {"name": "raw", "signHeader": "X-Signature", "apiSecret": "s3cret-raw", "desKey": "8bytekey", "bodyForm": "raw"},
    {"name": "url", "signHeader": "X-Sig", "apiSecret": "s3cret-url", "desKey": "QUJDREVGR0g", "keyForm": "base64",
     "bodyForm": "urlsafe"},
    {"name": "b64", "signHeader": "X-Signature", "apiSecret": "s3cret-b64", "desKey": "8bytekey", "bodyForm": "base64"}
  ],
  "routes": [
    {"method": "GET", "path": "/adv_time/time/getCurrentTime", "service": "clock", "kind": "time"},
    {"method": "GET", "path": "/raw/get", "service": "raw", "kind": "echo"},
    {"method": "POST", "path": "/raw/post", "service": "raw", "kind": "echo"},
    {"method": "POST", "path": "/url/post", "service": "url", "kind": "echo"},
    {"method": "POST", "path": "/b64/post", "service": "b64", "kind": "echo"},
    {"method": "POST", "path": "/url/ads", "service": "url", "kind": "ad_modules"},
    {"method": "GET", "path": "/slow", "kind": "echo", "delayMs": 50},
    {"method": "GET", "path": "/ab/cfg", "service": "raw", "kind": "ab_tests"}
  ],
  "abTests": {"728": {"abtest_id": 5, "cfgs": [{"switch": "1"}]}, "657": {"abtest_id": "x", "cfgs": []}}
})";

// The server's clock in these tests; the send times in the targets lie a few milliseconds after it.
constexpr std::int64_t kNowMs = 1735689600000;

// The text is the method, path, raw query and plain body joined by newlines. A GET has no body, so
// its text ends in the newline after the query. The HMAC-SHA256 of that text goes into the header
// as URL-safe Base64.
std::string HandSign(const std::string& text, const std::string& secret) {
  return engine::Base64UrlEncode(engine::HmacSha256(engine::AsBytes(secret), engine::AsBytes(text)));
}

// The key must be eight bytes long, as DES requires, since the result is unwrapped on the spot.
engine::Bytes Des(const std::string& plain, const engine::Bytes& key) {
  return *engine::DesEcbEncrypt(engine::AsBytes(plain), key);
}

class BackendServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Result<ResolvedConfig> config = ParseBackendConfig(kConfig);
    ASSERT_TRUE(config.Ok()) << config.ErrorText();
    server_ = std::make_unique<BackendServer>(std::move(config).Value());
    // The server handles requests on its own threads while the test reads the lines, so both sides
    // take the lock.
    server_->SetLogSink([this](const std::string& line) {
      std::lock_guard<std::mutex> guard(logLock_);
      log_.push_back(line);
    });
    // A fixed clock keeps the send times written in the targets inside the accepted window,
    // whatever day the tests run.
    server_->SetClock([] { return kNowMs; });
    engine::Result<int> port = server_->Start(0);
    ASSERT_TRUE(port.Ok()) << port.ErrorText();
    client_ = std::make_unique<httplib::Client>("127.0.0.1", *port);
    // A server that never answers fails the test after five seconds instead of hanging it.
    client_->set_read_timeout(5, 0);
  }

  // Returns a copy, so the caller can walk the lines without holding the lock.
  std::vector<std::string> Log() {
    std::lock_guard<std::mutex> guard(logLock_);
    return log_;
  }

  // Sends the body and signature exactly as given, without enciphering or signing anything, so a
  // test can pair any body with any signature.
  httplib::Result Post(const std::string& target, const std::string& body, const std::string& header,
                       const std::string& signature) {
    return client_->Post(target.c_str(), {{header, signature}}, body, "application/json");
  }

  // Before the server, so the server stops (and its workers with it) before these go.
  std::mutex logLock_;
  std::vector<std::string> log_;
  std::unique_ptr<BackendServer> server_;
  std::unique_ptr<httplib::Client> client_;
};

TEST_F(BackendServerTest, TimeRouteAnswersUnsignedWithTheServerClock) {
  // Replaces the fixture's clock on a server that is already running; the 123 ms in the reply show
  // that the new one is in use.
  server_->SetClock([] { return std::int64_t{1735689600123}; });
  httplib::Result reply = client_->Get("/adv_time/time/getCurrentTime");
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 200);
  EXPECT_EQ(reply->body, R"({"currentTime":1735689600123})");
}

// The signature is made over the plain JSON while the body travels enciphered, so the server has
// to decipher before it can check the signature. The three cases differ in header name, secret,
// key and the encoding of the ciphertext, yet must give the same echoed data.
TEST_F(BackendServerTest, SignedRequestsInEveryBodyFormAreCheckedAndDeciphered) {
  const std::string body = R"({"level":7,"name":"a b"})";
  const engine::Bytes utf8Key = engine::ToBytes("8bytekey");
  const engine::Bytes base64Key = engine::ToBytes("ABCDEFGH");  // "QUJDREVGR0g" + "A" decoded
  struct Case {
    std::string target, header, secret, sent;
  };
  // The first case sends raw cipher bytes, the second URL-safe Base64 and the third standard
  // Base64.
  const Case cases[] = {
      {"/raw/post?api_key=k&timestamp=1735689600017", "X-Signature", "s3cret-raw", engine::ToText(Des(body, utf8Key))},
      {"/url/post?timestamp=1735689600018", "X-Sig", "s3cret-url", engine::Base64UrlEncode(Des(body, base64Key))},
      {"/b64/post?timestamp=1735689600019", "X-Signature", "s3cret-b64", engine::Base64Encode(Des(body, utf8Key))},
  };
  for (const Case& c : cases) {
    // "/url/post?timestamp=1735689600018" splits into "/url/post" and "timestamp=1735689600018".
    // The "?" belongs to neither, because the signing text has a newline in its place.
    std::string path = c.target.substr(0, c.target.find('?'));
    std::string query = c.target.substr(c.target.find('?') + 1);
    std::string signature = HandSign("POST\n" + path + "\n" + query + "\n" + body, c.secret);
    httplib::Result reply = Post(c.target, c.sent, c.header, signature);
    ASSERT_TRUE(reply) << c.target;
    EXPECT_EQ(reply->status, 200) << c.target << " " << reply->body;
    // The echo reply is plain JSON, although the request was enciphered.
    EXPECT_EQ(reply->body, R"({"code":0,"msg":"ok","data":{"level":7,"name":"a b"}})") << c.target;
  }
}

TEST_F(BackendServerTest, AbTestRouteAnswersTheConfiguredTestsAsBase64OfDesAndRefusesBadQueries) {
  const engine::Bytes key = engine::ToBytes("8bytekey");
  struct Case {
    std::string query;
    int status;
    std::string datas;
  };
  // "%2C" is an escaped comma. Asked for 728, 657 and 1407, the route answers the two it has under
  // "infos_728" and "infos_657" and leaves out 1407, which is not configured. Asked for 728 alone
  // it uses the bare name "infos", and for 1407 alone the data is an empty object. A missing list,
  // an empty item between two commas or an id with a letter is a 400.
  const Case cases[] = {
      {"cid=1&sid=728%2C657%2C1407&timestamp=1735689600003", 200,
       R"({"infos_728":{"abtest_id":5,"cfgs":[{"switch":"1"}]},"infos_657":{"abtest_id":"x","cfgs":[]}})"},
      {"cid=1&sid=728&timestamp=1735689600003", 200, R"({"infos":{"abtest_id":5,"cfgs":[{"switch":"1"}]}})"},
      {"cid=1&sid=1407&timestamp=1735689600003", 200, R"({})"},
      {"cid=1&timestamp=1735689600003", 400, ""},
      {"cid=1&sid=728%2C%2C657&timestamp=1735689600003", 400, ""},
      {"cid=1&sid=7x&timestamp=1735689600003", 400, ""},
  };
  for (const Case& c : cases) {
    const std::string target = "/ab/cfg?" + c.query;
    // The escapes stay in the signed text as they are in the query, so the signature matches what
    // goes over the wire.
    const std::string signature = HandSign("GET\n/ab/cfg\n" + c.query + "\n", "s3cret-raw");
    httplib::Result reply = client_->Get(target.c_str(), {{"X-Signature", signature}});
    ASSERT_TRUE(reply) << c.query;
    ASSERT_EQ(reply->status, c.status) << c.query << " " << reply->body;
    if (c.status != 200) continue;
    // The layers come off in reverse order: Base64 first, then DES under the service's key. The
    // text is then compared whole, so the order of the members counts too.
    engine::Result<engine::Bytes> cipher = engine::Base64Decode(reply->body);
    ASSERT_TRUE(cipher.Ok()) << c.query;
    engine::Result<engine::Bytes> plain = engine::DesEcbDecrypt(*cipher, key);
    ASSERT_TRUE(plain.Ok()) << c.query;
    EXPECT_EQ(engine::ToText(*plain), R"({"success":true,"datas":)" + c.datas + "}") << c.query;
  }
  httplib::Result unsigned_ = client_->Get("/ab/cfg?cid=1&sid=728&timestamp=1735689600003");
  ASSERT_TRUE(unsigned_);
  EXPECT_EQ(unsigned_->status, 401);
  // The signature is a valid one, but for sid=728, while the request asks for sid=657; a change to
  // the query alone must be enough for a refusal.
  httplib::Result tampered = client_->Get("/ab/cfg?cid=1&sid=657&timestamp=1735689600003",
                                          {{"X-Signature", HandSign("GET\n/ab/cfg\ncid=1&sid=728&timestamp=1735689600003\n", "s3cret-raw")}});
  ASSERT_TRUE(tampered);
  EXPECT_EQ(tampered->status, 401);
}

// The request body is URL-safe Base64, but the reply is the bare cipher bytes, so it is deciphered
// below without a decoding step.
TEST_F(BackendServerTest, AdModulesRouteAnswersRawCiphertextAndRefusesBodiesWithoutAVirtualId) {
  const engine::Bytes key = engine::ToBytes("ABCDEFGH");
  struct Case {
    std::string body;
    int status;
    std::string plainReply;
  };
  // Virtual id 3 yields module ids 31 and 32, that is 3 * 10 + 1 and 3 * 10 + 2, and "p_module"
  // repeats the first entry of "c_module". An id the route does not know, such as -4, still gets
  // status 200 and reports the error inside the enciphered reply. An id given as a string, or a
  // body with no "device", is a 400.
  const Case cases[] = {
      {R"({"device":{"cid":6},"virtual_id":3})", 200,
       R"({"error_code":0,"error_message":"ok","data":{"p_module":{"module_id":31,"name":"max-3","ad_id":"max-3",)"
       R"("ad_source":50,"ad_type":4,"sort":1},"c_module":[{"module_id":31,"name":"max-3","ad_id":"max-3",)"
       R"("ad_source":50,"ad_type":4,"sort":1},{"module_id":32,"name":"is-3","ad_id":"is-3","ad_source":37,)"
       R"("ad_type":4,"sort":2}]}})"},
      {R"({"device":{},"virtual_id":-4})", 200,
       R"({"error_code":1001,"error_message":"unknown virtual id","data":null})"},
      {R"({"device":{},"virtual_id":"3"})", 400, ""},
      {R"({"virtual_id":3})", 400, ""},
  };
  for (const Case& c : cases) {
    // The signed text holds the JSON, not the Base64 that is sent.
    const std::string signature = HandSign("POST\n/url/ads\ntimestamp=1735689600009\n" + c.body, "s3cret-url");
    httplib::Result reply = Post("/url/ads?timestamp=1735689600009", engine::Base64UrlEncode(Des(c.body, key)), "X-Sig", signature);
    ASSERT_TRUE(reply) << c.body;
    ASSERT_EQ(reply->status, c.status) << c.body;
    if (c.status != 200) continue;
    engine::Result<engine::Bytes> plain = engine::DesEcbDecrypt(engine::AsBytes(reply->body), key);
    ASSERT_TRUE(plain) << c.body;
    EXPECT_EQ(engine::ToText(*plain), c.plainReply);
  }
}

TEST_F(BackendServerTest, SignatureCoversTheRawQueryAsSent) {
  // A percent-escaped query is signed as sent, not as decoded.
  const std::string target = "/raw/get?q=a%20b&timestamp=1735689600005";
  httplib::Result good =
      client_->Get(target.c_str(), {{"X-Signature", HandSign("GET\n/raw/get\nq=a%20b&timestamp=1735689600005\n", "s3cret-raw")}});
  ASSERT_TRUE(good);
  EXPECT_EQ(good->status, 200);
  EXPECT_EQ(good->body, R"({"code":0,"msg":"ok","data":null})");
  // The same request again, with a signature over "a b" instead of "a%20b"; had the server decoded
  // the query before checking, this one would pass.
  httplib::Result decoded =
      client_->Get(target.c_str(), {{"X-Signature", HandSign("GET\n/raw/get\nq=a b&timestamp=1735689600005\n", "s3cret-raw")}});
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->status, 401);
}

TEST_F(BackendServerTest, RefusesBadSignaturesAndMalformedBodiesWithClearStatuses) {
  const engine::Bytes key = engine::ToBytes("8bytekey");
  const std::string body = R"({"a":1})";
  // Covers the plain body and the exact query used by the loop below, so the cases that reuse it
  // fail on their body alone.
  const std::string goodSignature = HandSign("POST\n/raw/post\ntimestamp=1735689600001\n" + body, "s3cret-raw");
  struct Case {
    std::string name, sent, signature;
    int status;
    std::string message;
  };
  // The first three bodies decipher properly and only their signatures are wrong, hence 401. The
  // plain body is seven bytes and the shortened ciphertext is seven as well, neither a whole
  // eight-byte DES block, hence 400. The last body deciphers and its signature fits the text, so
  // the JSON parser is what refuses it.
  const Case cases[] = {
      {"no signature", engine::ToText(Des(body, key)), "", 401, "missing signature"},
      {"signature of another query", engine::ToText(Des(body, key)),
       HandSign("POST\n/raw/post\ntimestamp=1735689600002\n" + body, "s3cret-raw"), 401, "bad signature"},
      {"signature under another secret", engine::ToText(Des(body, key)), HandSign("POST\n/raw/post\ntimestamp=1735689600001\n" + body, "x"),
       401, "bad signature"},
      {"plain body where DES is expected", body, goodSignature, 400, "malformed body"},
      {"ciphertext cut short", engine::ToText(Des(body, key)).substr(0, 7), goodSignature, 400, "malformed body"},
      {"deciphers to something other than JSON", engine::ToText(Des("not json", key)),
       HandSign("POST\n/raw/post\ntimestamp=1735689600001\nnot json", "s3cret-raw"), 400, "malformed body"},
  };
  for (const Case& c : cases) {
    httplib::Result reply = Post("/raw/post?timestamp=1735689600001", c.sent, "X-Signature", c.signature);
    ASSERT_TRUE(reply) << c.name;
    EXPECT_EQ(reply->status, c.status) << c.name;
    EXPECT_THAT(reply->body, HasSubstr(c.message)) << c.name;
  }
  httplib::Result unknown = client_->Get("/nowhere");
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->status, 404);
}

TEST_F(BackendServerTest, FaultsFromHooksApplyForTheirCountThenTheRouteAnswersAgain) {
  const std::string route = "/adv_time/time/getCurrentTime";
  // The last field is how many requests the fault applies to. With 1 it is used up by the request
  // that follows, so the next fault starts from a healthy route.
  server_->SetFault(route, Fault{FaultMode::Error500, 0, 1});
  httplib::Result failed = client_->Get(route.c_str());
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->status, 500);

  server_->SetFault(route, Fault{FaultMode::Garbage, 0, 1});
  httplib::Result garbage = client_->Get(route.c_str());
  ASSERT_TRUE(garbage);
  EXPECT_EQ(garbage->status, 200);
  // The status is 200, so only parsing the body reveals this fault.
  EXPECT_FALSE(engine::ParseJson(garbage->body).Ok());

  server_->SetFault("", Fault{FaultMode::Drop, 0, 1});
  // No response arrives at all, so the result itself is false, unlike the two faults before, which
  // gave a result with a status.
  EXPECT_FALSE(client_->Get(route.c_str())) << "a dropped reply reaches the client as a broken transfer";

  httplib::Result normal = client_->Get(route.c_str());
  ASSERT_TRUE(normal);
  EXPECT_EQ(normal->status, 200);
  EXPECT_TRUE(engine::ParseJson(normal->body).Ok());
}

TEST_F(BackendServerTest, DelaysComeFromTheRouteOrAHookAndStopCutsThemShort) {
  // The steady clock is used because changes to the system time cannot shorten or stretch the
  // measured span.
  auto started = std::chrono::steady_clock::now();
  httplib::Result slow = client_->Get("/slow");
  ASSERT_TRUE(slow);
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(50));

  // The route itself has no delay; this hook adds 60000 ms, far longer than the test is willing to
  // wait.
  server_->SetFault("/adv_time/time/getCurrentTime", Fault{FaultMode::None, 60000, -1});
  httplib::Client waiting("127.0.0.1", server_->port());
  // The reply is ignored, since stopping the server may break the transfer. The thread must be
  // joined before "waiting" goes out of scope, so no fatal assertion may stand between here and
  // the join.
  std::thread caller([&] { waiting.Get("/adv_time/time/getCurrentTime"); });
  while (server_->ReceivedCount() < 1 || Log().size() < 1) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  started = std::chrono::steady_clock::now();
  server_->Stop();
  // Joining before the time is read includes the caller's return in the span; under 10 seconds
  // against a delay of 60 shows that the wait was cut.
  caller.join();
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
}

TEST_F(BackendServerTest, LogsOneLinePerRequestWithoutQueryOrSecrets) {
  const engine::Bytes key = engine::ToBytes("8bytekey");
  const std::string body = R"({"a":1})";
  // The reply is not looked at here; the logged line below carries the status.
  Post("/raw/post?api_key=VISIBLE-KEY&timestamp=1735689600000", engine::ToText(Des(body, key)), "X-Signature",
       HandSign("POST\n/raw/post\napi_key=VISIBLE-KEY&timestamp=1735689600000\n" + body, "s3cret-raw"));
  client_->Get("/nowhere");
  std::vector<std::string> lines = Log();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_THAT(lines[0], HasSubstr("POST /raw/post -> 200"));
  // An unknown path is replaced by "(no route)", so text chosen by the client does not reach the
  // log.
  EXPECT_THAT(lines[1], HasSubstr("GET (no route) -> 404"));
  for (const std::string& line : lines) {
    EXPECT_THAT(line, Not(HasSubstr("VISIBLE-KEY")));
    // The three configured secrets all begin with "s3cret", so one search covers them.
    EXPECT_THAT(line, Not(HasSubstr("s3cret")));
  }
  std::vector<ReceivedRequest> received = server_->Received();
  ASSERT_EQ(received.size(), 2u);
  // The record kept for tests is fuller than the log: it has the whole target with its query, and
  // the body after deciphering.
  EXPECT_EQ(received[0].target, "/raw/post?api_key=VISIBLE-KEY&timestamp=1735689600000");
  EXPECT_EQ(received[0].body, body);
}

TEST(BackendServerStart, PortZeroPicksAFreePortAndASecondStartFails) {
  engine::Result<ResolvedConfig> config = ParseBackendConfig(kConfig);
  ASSERT_TRUE(config.Ok());
  // The config is copied rather than moved because the second server needs it as well.
  BackendServer first(*config);
  first.SetLogSink(nullptr);
  engine::Result<int> port = first.Start(0);
  ASSERT_TRUE(port.Ok());
  EXPECT_GT(*port, 0);
  EXPECT_EQ(first.port(), *port);
  // A server that is already running refuses another start, even with port 0, for which a free
  // port could be found.
  EXPECT_FALSE(first.Start(0).Ok());
  BackendServer second(*config);
  EXPECT_FALSE(second.Start(*port).Ok()) << "the port is taken";
}

}  // namespace
}  // namespace backend
