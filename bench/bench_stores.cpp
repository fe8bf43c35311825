// The stores' hot paths: a preference read served from memory, and a frame of 100 writes committed.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/stores.h"

namespace {

class BenchFolder {
 public:
  BenchFolder() {
    // mkdtemp writes the generated name over the X characters in place, so it needs this writable
    // string and not a temporary's c_str().
    std::string pattern = (std::filesystem::temp_directory_path() / "brimful-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~BenchFolder() {
    // The overload with an error code reports a failed removal through it, where the other one
    // would throw out of a destructor.
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Keys(3) gives CurLevel_0, CurLevel_1 and CurLevel_2.
std::vector<std::string> Keys(int count) {
  std::vector<std::string> keys;
  for (int i = 0; i < count; ++i) keys.push_back("CurLevel_" + std::to_string(i));
  return keys;
}

void BM_PreferenceGetFromCache(benchmark::State& state) {
  // Declared before the stores, so it is destroyed after them and the files are removed once the
  // stores are gone.
  BenchFolder folder;
  auto stores = engine::Stores::Open(folder.Path());
  const std::vector<std::string> keys = Keys(1000);
  for (size_t i = 0; i < keys.size(); ++i) stores->Preferences().SetInt(keys[i], static_cast<int>(i));
  // Commits the 1000 writes before timing starts, so the loop measures reads alone.
  stores->CommitFrame();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(stores->Preferences().GetInt(keys[i], -1));
    // Walks through the keys in turn, returning to the first after the last.
    i = (i + 1) % keys.size();
  }
}
BENCHMARK(BM_PreferenceGetFromCache);

void BM_PreferenceStringGetFromCache(benchmark::State& state) {
  BenchFolder folder;
  auto stores = engine::Stores::Open(folder.Path());
  stores->Preferences().SetString("last_ab_test_json", "ZmFrZSBjaXBoZXIgdGV4dA==");
  for (auto _ : state) benchmark::DoNotOptimize(stores->Preferences().GetString("last_ab_test_json"));
}
BENCHMARK(BM_PreferenceStringGetFromCache);

void BM_FrameOfHundredSetsCommitted(benchmark::State& state) {
  BenchFolder folder;
  auto stores = engine::Stores::Open(folder.Path());
  const std::vector<std::string> keys = Keys(100);
  int frame = 0;
  for (auto _ : state) {
    // A new number per frame, so no set repeats the value its key already holds.
    ++frame;
    for (const std::string& key : keys) stores->Preferences().SetInt(key, frame);
    stores->CommitFrame();
  }
}
BENCHMARK(BM_FrameOfHundredSetsCommitted)->Unit(benchmark::kMillisecond);

}  // namespace
