// The encrypted preference store's cached read and its write, and the first lookup of a 2,000-row
// config table: read, descramble, parse, complete and index.
#include <benchmark/benchmark.h>

#include <brimful/scramble_key.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/scramble.h"
#include "engine/base/utf.h"
#include "engine/io/stores.h"
#include "framework/core/common_prefs_mgr.h"
#include "framework/core/config_mgr.h"

namespace {

constexpr std::string_view kKey = "Brimful-prefs-bench-key-32-chars";
constexpr std::string_view kIv = "AAECAwQFBgcICQoLDA0ODw==";

// Member order matters: folder_ must exist before stores_ opens it. prefs_ reaches the store
// through a lambda holding `this`, so the fixture has to stay at one address.
class PrefsFixture {
 public:
  PrefsFixture()
      : folder_(std::filesystem::temp_directory_path() / ("brimful-bench-" + std::to_string(::getpid()))),
        stores_(engine::Stores::Open(folder_)),
        prefs_([this]() -> engine::PreferenceStore& { return stores_->Preferences(); }, kKey, kIv) {}
  // The stores are released before their folder is deleted, and nothing may go through prefs_
  // after that. The error_code overload keeps a failed removal from throwing out of the
  // destructor.
  ~PrefsFixture() {
    stores_.reset();
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
  }
  CommonPrefsMgr& prefs() { return prefs_; }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<engine::Stores> stores_;
  CommonPrefsMgr prefs_;
};

// The value is set before the loop, so the timed reads find an existing key rather than the
// default.
void BM_PrefsCachedGetInt(benchmark::State& state) {
  PrefsFixture fixture;
  fixture.prefs().SetInt("CurLevel", 42);
  for (auto _ : state) benchmark::DoNotOptimize(fixture.prefs().GetInt("CurLevel", 0));
}
BENCHMARK(BM_PrefsCachedGetInt);

void BM_PrefsCachedGetString(benchmark::State& state) {
  PrefsFixture fixture;
  fixture.prefs().SetString("last_ab_test_json", R"([{"id":728,"value":"1"}])");
  for (auto _ : state) benchmark::DoNotOptimize(fixture.prefs().GetString("last_ab_test_json", ""));
}
BENCHMARK(BM_PrefsCachedGetString);

// The value rises each time, so no write repeats the one before it.
void BM_PrefsSetInt(benchmark::State& state) {
  PrefsFixture fixture;
  int value = 0;
  for (auto _ : state) fixture.prefs().SetInt("CashCount", ++value);
}
BENCHMARK(BM_PrefsSetInt);

class RewardCfg : public AbstractConfig {
 public:
  static constexpr std::string_view kTableName = "RewardCfg";
  int Key() const override { return key; }
  // Needs rewardNum and weight already parsed. Row 1000 of the generated table has rewardNum 1.5
  // and four weights, so total becomes 6.
  void OnComplete() override { total = rewardNum * static_cast<float>(weight.size()); }

  int key = 0;
  std::string name;
  int type = 0;
  std::vector<int> weight;
  int param1 = 0;
  float rewardNum = 0;
  std::string icon;
  std::string title;
  bool enabled = false;
  float total = 0;
  // Leaves out total, which is derived in OnComplete and has no counterpart in the JSON.
  BRIMFUL_JSON_FIELDS(RewardCfg, key, name, type, weight, param1, rewardNum, icon, title, enabled)
};

// Builds rows with keys 1 to `rows`, without gaps, which the lookups below rely on. The modulo
// terms vary the values while keeping the output identical from run to run.
std::string ScrambledTable(int rows) {
  std::string json = "[";
  for (int i = 1; i <= rows; ++i) {
    if (i > 1) json += ",\n";
    json += R"({"key":)" + std::to_string(i) + R"(,"name":"reward_)" + std::to_string(i) + R"(","type":)" +
            std::to_string(i % 3 + 1) + R"(,"weight":[10,20,30,)" + std::to_string(i % 50) + R"(],"param1":)" +
            std::to_string(i * 7) + R"(,"rewardNum":)" + std::to_string(i % 9) + R"(.5,"icon":"Icons/goods_)" +
            std::to_string(i % 40) + R"(","title":"prize_title_)" + std::to_string(i % 12) + R"(","enabled":true})";
  }
  json += "]";
  // The order mirrors what a reader must undo: JSON becomes UTF-16, is scrambled as UTF-16 text,
  // and is then laid out as little-endian bytes.
  return engine::ToText(engine::Utf16ToLeBytes(engine::ScrambleText(engine::Utf8ToUtf16(json), brimful::kScrambleKey)));
}

void BM_LoadAndIndex2000RowTable(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  const std::string file = ScrambledTable(2000);
  const std::string messages = engine::ToText(engine::Utf16ToLeBytes(engine::ScrambleText(u"[]", brimful::kScrambleKey)));
  // Any path other than the reward table gets a scrambled empty array, so another table the
  // manager asks for still parses.
  auto loader = [&](const std::string& path) -> std::optional<std::string> {
    return path == "Data/RewardCfg" ? file : messages;
  };
  for (auto _ : state) {
    // A new manager each iteration makes every lookup a first one; a shared manager would measure
    // only the index.
    ConfigMgr tables(loader, std::u16string(brimful::kScrambleKey));
    benchmark::DoNotOptimize(tables.GetConfig<RewardCfg>(1000));
  }
  // Counts the scrambled file's bytes, which are UTF-16 and so twice the length of the ASCII JSON.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
  engine::Log::SetEnabled(true);
}
BENCHMARK(BM_LoadAndIndex2000RowTable)->Unit(benchmark::kMillisecond);

// Keeps one manager for the whole run, so the table's load is spread over all iterations and the
// indexed lookup dominates.
void BM_IndexedRowLookup(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  const std::string file = ScrambledTable(2000);
  ConfigMgr tables([&](const std::string& path) -> std::optional<std::string> {
    if (path == "Data/RewardCfg") return file;
    return std::nullopt;
  }, std::u16string(brimful::kScrambleKey));
  int key = 0;
  // Cycles through the existing keys: 0 gives 1, 1999 gives 2000, and 2000 starts again at 1, so
  // no lookup misses.
  for (auto _ : state) benchmark::DoNotOptimize(tables.GetConfig<RewardCfg>(key++ % 2000 + 1));
  engine::Log::SetEnabled(true);
}
BENCHMARK(BM_IndexedRowLookup);

}  // namespace
