// One HTTP round trip over loopback through the stepped client, stepping as fast as a loop can.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <memory>
#include <string>
#include <thread>

#include "engine/io/http_client.h"

namespace {

class LoopbackServer {
 public:
  LoopbackServer() {
    server_.Get("/time", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(R"({"code":0,"data":1709622489123})", "application/json");
    });
    // Without it the reply's second write waits for a delayed ACK, 40 ms a round trip.
    server_.set_tcp_nodelay(true);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~LoopbackServer() {
    server_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

void BM_LoopbackRoundTrip(benchmark::State& state) {
  LoopbackServer server;
  engine::HttpClient client;
  const std::string url = server.Url("/time");
  for (auto _ : state) {
    auto request = std::make_shared<engine::WebRequest>(url);
    client.Send(request);
    while (!request->IsDone()) client.Step();
    client.Step();
    if (request->ResponseCode() != 200) state.SkipWithError("request failed");
  }
}
BENCHMARK(BM_LoopbackRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace
