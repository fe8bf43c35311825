// Solves every level of the committed level list the way the generator proved them.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "tools/lib/file_io.h"
#include "tools/lib/puzzle/level_generator.h"

namespace {

std::vector<tools::Level> CommittedLevels() {
  // Goes from this source file up two folders to reach data, so the benchmark needs the source
  // tree at the path it was compiled from, and moving this file to another depth breaks the
  // lookup.
  const auto path = std::filesystem::path(__FILE__).parent_path().parent_path() / "data" / "Level.json";
  const engine::Result<std::string> text = tools::ReadFile(path.string());
  // A file that cannot be read and one that cannot be parsed both give an empty list, which the
  // benchmark reports as an error.
  return text ? tools::ReadLevelList(*text).ValueOr({}) : std::vector<tools::Level>{};
}

void BM_SolveLevelList(benchmark::State& state) {
  const std::vector<tools::Level> levels = CommittedLevels();
  if (levels.empty()) {
    state.SkipWithError("data/Level.json is missing or unreadable");
    return;
  }
  size_t unsolved = 0, totalExpanded = 0, totalPours = 0, hardestExpanded = 0;
  int hardestLevel = 0;
  for (auto _ : state) {
    // Reset on each pass, so the counters describe one run over the list and do not grow with the
    // iteration count.
    unsolved = totalExpanded = totalPours = hardestExpanded = 0;
    for (const tools::Level& level : levels) {
      const tools::Solution solution = tools::Solve(level.map, tools::kLevelSolveOptions);
      benchmark::DoNotOptimize(solution.pours.data());
      unsolved += solution.solved ? 0 : 1;
      totalExpanded += solution.expanded;
      totalPours += solution.pours.size();
      // The strict comparison keeps the earliest level when two expand equally many states.
      if (solution.expanded > hardestExpanded) {
        hardestExpanded = solution.expanded;
        hardestLevel = level.no;
      }
    }
  }
  if (unsolved != 0) state.SkipWithError("some levels were not solved");
  state.counters["levels"] = static_cast<double>(levels.size());
  state.counters["expanded"] = static_cast<double>(totalExpanded);
  state.counters["pours"] = static_cast<double>(totalPours);
  state.counters["hardest_level"] = hardestLevel;
  state.counters["hardest_expanded"] = static_cast<double>(hardestExpanded);
}
BENCHMARK(BM_SolveLevelList)->Unit(benchmark::kMillisecond);

}  // namespace
