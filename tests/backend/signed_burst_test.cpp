// A burst of concurrent signed requests at the very start of a process: signed GETs (a signature
// only) and signed POSTs with DES bodies (a cipher first), each signed and enciphered on its own
// thread the moment the burst starts, as the game's clients and the server's workers do. Every one
// must be answered; a signature computed while another thread set up the cipher once came out
// empty. Only the first crypto use of a process can show it, so the burst runs in a process of its
// own (a death test runs this program again for it alone); run it under ThreadSanitizer too.
#include <httplib.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "backend/src/backend_server.h"
#include "engine/base/base64.h"
#include "engine/base/cipher.h"
#include "engine/base/digest.h"

namespace backend {
namespace {

constexpr std::int64_t kNowMs = 1767225600000;

constexpr const char* kConfig = R"({
  "host": "127.0.0.1", "port": 0, "threads": 16,
  "services": [
    {"name": "signed", "signHeader": "X-Signature", "apiSecret": "burst-secret", "desKey": "8bytekey", "bodyForm": "raw"}
  ],
  "routes": [
    {"method": "GET", "path": "/get", "service": "signed", "kind": "echo"},
    {"method": "POST", "path": "/post", "service": "signed", "kind": "echo"}
  ]
})";

std::string Sign(const std::string& text) {
  return engine::Base64UrlEncode(engine::HmacSha256(engine::AsBytes(std::string("burst-secret")), engine::AsBytes(text)));
}

// How many of the burst's requests were not answered 200; each named on standard error.
int BurstRefusals() {
  engine::Result<ResolvedConfig> config = ParseBackendConfig(kConfig);
  if (!config) return -1;
  BackendServer server(std::move(config).Value());
  server.SetLogSink([](const std::string&) {});
  server.SetClock([] { return kNowMs; });
  if (!server.Start(0)) return -1;

  constexpr int kClients = 48;
  std::atomic<bool> go = false;
  std::atomic<int> refused = 0;
  std::vector<std::string> problems(kClients);
  std::vector<std::thread> clients;
  for (int i = 0; i < kClients; ++i) {
    clients.emplace_back([&, i] {
      httplib::Client client("127.0.0.1", server.port());
      client.set_read_timeout(20, 0);
      const std::string query = "n=" + std::to_string(i) + "&timestamp=" + std::to_string(kNowMs);
      while (!go) std::this_thread::yield();
      httplib::Result reply = [&] {
        if (i % 2 == 0) return client.Get(("/get?" + query).c_str(), {{"X-Signature", Sign("GET\n/get\n" + query + "\n")}});
        const std::string body = "{\"n\":" + std::to_string(i) + "}";
        engine::Result<engine::Bytes> cipher = engine::DesEcbEncrypt(engine::AsBytes(body), engine::ToBytes("8bytekey"));
        const std::string signature = Sign("POST\n/post\n" + query + "\n" + body);
        return client.Post(("/post?" + query).c_str(), {{"X-Signature", signature}},
                           cipher ? engine::ToText(*cipher) : std::string(), "application/json");
      }();
      if (!reply || reply->status != 200) {
        ++refused;
        problems[static_cast<size_t>(i)] = reply ? std::to_string(reply->status) + " " + reply->body : "no reply";
      }
    });
  }
  go = true;
  for (std::thread& client : clients) client.join();
  for (int i = 0; i < kClients; ++i) {
    if (!problems[static_cast<size_t>(i)].empty()) std::fprintf(stderr, "client %d: %s\n", i, problems[static_cast<size_t>(i)].c_str());
  }
  return refused;
}

TEST(SignedBurst, EveryConcurrentSignedRequestAtStartUpIsAnswered) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(BurstRefusals() == 0 ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace backend
