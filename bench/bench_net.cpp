// 1,000 signed, enciphered POSTs through one web API's parallel hub to the backend stand-in on
// loopback. The frame loop pauses briefly after each frame, as a paced game loop does: a loop that
// spins flat out keeps the core the server's woken threads are placed on, and they wait for it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "backend/src/backend_server.h"
#include "engine/core/engine.h"
#include "net/core/config_web_api.h"

namespace {

constexpr int kRequests = 1000;

constexpr const char* kConfig = R"({
  "host": "127.0.0.1", "port": 0, "threads": 16,
  "services": [{"name": "bench", "signHeader": "X-Signature", "apiSecret": "bench-secret", "desKey": "benchkey",
                "bodyForm": "raw"}],
  "routes": [{"method": "POST", "path": "/api/echo", "service": "bench", "kind": "echo"}]
})";

// The template's raw DES body and signed query, with the object body written as JSON text.
class BenchWebApi : public NetLayer::ConfigWebApi {
 public:
  using ConfigWebApi::ConfigWebApi;
  std::string SignHeader() override { return "X-Signature"; }
  void PrepareBuilder(NetLayer::RequestBuilder& builder) override {
    ConfigWebApi::PrepareBuilder(builder);
    builder.SetBody(engine::ToCompactJson(builder.Body()));
  }
};

void BM_SignedPostsThroughTheHub(benchmark::State& state) {
  engine::Result<backend::ResolvedConfig> config = backend::ParseBackendConfig(kConfig);
  backend::BackendServer server(std::move(config).Value());
  server.SetLogSink(nullptr);
  const int port = *server.Start(0);
  {
    engine::Engine engine;
    auto row = std::make_shared<Network::Config::ServerPrefixCfg>();
    row->SetPrefix("http://127.0.0.1:" + std::to_string(port) + "/api")
        .SetApiKey("bench-key")
        .SetApiSecret("bench-secret")
        .SetDesKey("benchkey");
    BenchWebApi api(row);
    for (auto _ : state) {
      int answered = 0;
      int good = 0;
      for (int i = 0; i < kRequests; ++i) {
        api.Send(NetLayer::RequestBuilder::Create("/echo", "POST").SetBody({{"level", i}, {"coins", 120}}))
            .Then([&](const NetLayer::WebResponse& response) {
              ++answered;
              if (response.action == NetLayer::RespAction::TRUE && response.request->request->ResponseCode() == 200) {
                ++good;
              }
            });
      }
      long frames = 0;
      while (answered < kRequests) {
        engine.RunFrame();
        ++frames;
        std::this_thread::sleep_for(std::chrono::microseconds(50));
      }
      state.counters["frames"] = static_cast<double>(frames);
      if (good != kRequests) state.SkipWithError("a request was not answered with 200");
    }
    state.counters["requests_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kRequests, benchmark::Counter::kIsRate);
  }
}
BENCHMARK(BM_SignedPostsThroughTheHub)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
