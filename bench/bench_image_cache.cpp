// 1,000 image requests over 100 distinct URLs through NetImageCache, downloaded from the backend
// stand-in on loopback, with the cache at a tenth of the pictures' total decoded size. A batch of
// requests is made every frame, as screens scrolling through avatars would; the counters give the
// requests answered a second, the downloads made and the peak of downloads running at once.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "backend/src/backend_server.h"
#include "engine/core/engine.h"
#include "net_extra/image/net_image_cache.h"
#include "net_extra/image/net_image_request.h"

namespace {

constexpr int kRequests = 1000;
constexpr int kUrls = 100;
constexpr int kPerFrame = 25;

constexpr const char* kConfig = R"({
  "host": "127.0.0.1", "port": 0, "threads": 24, "services": [],
  "routes": [{"method": "GET", "path": "/images", "kind": "image"}]
})";

int SideOf(int url) { return 32 + (url % 8) * 8; }

void BM_ImageRequestsThroughTheCache(benchmark::State& state) {
  engine::Result<backend::ResolvedConfig> config = backend::ParseBackendConfig(kConfig);
  backend::BackendServer server(std::move(config).Value());
  server.SetLogSink(nullptr);
  const std::string origin = "http://127.0.0.1:" + std::to_string(*server.Start(0));
  std::vector<std::string> urls;
  long long totalBytes = 0;
  for (int i = 0; i < kUrls; ++i) {
    const int side = SideOf(i);
    urls.push_back(origin + "/images/" + std::to_string(side) + "x" + std::to_string(side) + "/p" + std::to_string(i) +
                   ".png");
    totalBytes += 4LL * side * side;
  }
  // The same request order every run: each URL ten times, shuffled.
  std::vector<int> order;
  for (int i = 0; i < kRequests; ++i) order.push_back(i % kUrls);
  std::shuffle(order.begin(), order.end(), std::mt19937(20261227));

  size_t peak = 0;
  size_t downloads = 0;
  {
    engine::Engine engine;
    Network::NetImageRequest& hub = Network::NetImageRequest::Instance();
    int run = 0;
    for (auto _ : state) {
      Network::NetImageCache cache(static_cast<int>(totalBytes / 10));
      // A new query per run keeps the URLs distinct from the last run's, so nothing is shared across runs.
      const std::string tag = "?run=" + std::to_string(run++);
      const size_t before = server.ReceivedCount();
      int answered = 0;
      int good = 0;
      size_t next = 0;
      while (answered < kRequests) {
        for (int n = 0; n < kPerFrame && next < order.size(); ++n, ++next) {
          const std::string& url = urls[static_cast<size_t>(order[next])];
          cache.Get(url + tag, false, 0).Then([&](const Network::NetImageCache::SpritePtr& sprite) {
            ++answered;
            good += sprite ? 1 : 0;
          });
          peak = std::max(peak, hub.InFlightCount());
        }
        engine.RunFrame();
        peak = std::max(peak, hub.InFlightCount());
        std::this_thread::sleep_for(std::chrono::microseconds(50));
      }
      downloads = server.ReceivedCount() - before;
      if (good != kRequests) state.SkipWithError("a request was answered without a picture");
      if (cache.Size() > cache.Capacity()) state.SkipWithError("the cache grew past its capacity");
    }
  }
  state.counters["requests_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kRequests, benchmark::Counter::kIsRate);
  state.counters["downloads_per_run"] = static_cast<double>(downloads);
  state.counters["peak_concurrent_downloads"] = static_cast<double>(peak);
  state.counters["cache_bytes"] = static_cast<double>(totalBytes / 10);
  if (peak > static_cast<size_t>(Network::NetImageRequest::kMaxDownloads)) {
    state.SkipWithError("more downloads ran at once than the hub allows");
  }
}
BENCHMARK(BM_ImageRequestsThroughTheCache)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
