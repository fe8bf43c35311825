// Mapping a 1 MB JSON table of config records, text to records, as the config tables load.
#include <benchmark/benchmark.h>

#include "engine/base/json_record.h"

namespace {

struct RewardRow {
  int Key = 0;
  std::string name;
  int goodsType = 0;
  float weight = 0.0f;
  double amount = 0.0;
  bool enabled = false;
  std::vector<int> levels;
  std::string icon;
  BRIMFUL_JSON_FIELDS(RewardRow, Key, name, goodsType, weight, amount, enabled, levels, icon)
};

// The text is measured only after each 1000th row, because writing all rows anew for each added
// one would take quadratic time. For a target above zero the row count is therefore a multiple of
// 1000 and the text ends at or above the target size.
std::string MakeTable(size_t targetBytes) {
  std::vector<RewardRow> rows;
  std::string text;
  for (int i = 0; text.size() < targetBytes; ++i) {
    // Row 5, for example, gets goodsType 3, weight 1.25, amount 7.5, enabled false and levels 5,
    // 6, 7.
    rows.push_back({i, "reward_" + std::to_string(i), i % 3 + 1, 0.25f * static_cast<float>(i % 17), 1.5 * i,
                    i % 2 == 0, {i, i + 1, i + 2}, "Icons/goods_" + std::to_string(i % 40)});
    if (i % 1000 == 999) text = engine::ToJsonText(rows);
  }
  return engine::ToJsonText(rows);
}

void BM_MapOneMegabyteTable(benchmark::State& state) {
  const std::string text = MakeTable(1 << 20);
  for (auto _ : state) {
    auto rows = engine::FromJsonText<std::vector<RewardRow>>(text);
    benchmark::DoNotOptimize(rows);
  }
  // Counts the real text length, since the table overshoots the requested size.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["records"] = static_cast<double>(engine::FromJsonText<std::vector<RewardRow>>(text).Value().size());
}
BENCHMARK(BM_MapOneMegabyteTable)->Unit(benchmark::kMillisecond);

}  // namespace
