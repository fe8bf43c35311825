// From process start to the first drawn frame of the loading screen, headless: the game runs as its
// own process for two frames (the launch scene's, then the splash scene's, in which the loading
// screen opens and is drawn) and the time until the process has ended is measured, so the figure
// also holds the process's shutdown. Target (median): at most 150 ms.
// Then the same from process start to the first frame of the play scene, started directly: "warm"
// runs reuse one data folder (its raster cache), as every start after the first does; "cold" ones
// start from an empty folder, as the very first does. Their counter is the run's peak resident memory.
// For scale, the floor: the process started with "--help", which loads the same shared libraries
// and ends before the engine starts.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Exit code of the child, or -1 when it could not run; `maxRssKiB` gets its peak resident memory.
int RunGame(const std::vector<std::string>& args, long* maxRssKiB = nullptr) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return -1;
  if (maxRssKiB) *maxRssKiB = usage.ru_maxrss;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// Times one run as the iteration's time; false (the benchmark skipped) when the game failed.
bool TimeRun(benchmark::State& state, const std::vector<std::string>& args, long* maxRssKiB = nullptr) {
  const auto started = std::chrono::steady_clock::now();
  const int code = RunGame(args, maxRssKiB);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
  if (code != 0) {
    state.SkipWithError("the game failed");
    return false;
  }
  state.SetIterationTime(elapsed.count());
  return true;
}

void BM_ProcessStartToFirstLoadingFrame(benchmark::State& state) {
  const std::filesystem::path data = std::filesystem::temp_directory_path() / ("brimful-bench-startup-" + std::to_string(getpid()));
  const std::vector<std::string> args = {BRIMFUL_APP_EXE, "--headless", "--frames", "2", "--data-dir", data.string()};
  // The first run makes the data folder and its stores; a player's later launches find them.
  if (RunGame(args) != 0) {
    state.SkipWithError("the game did not run");
    return;
  }
  for (auto _ : state) {
    if (!TimeRun(state, args)) break;
  }
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_ProcessStartToFirstLoadingFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(25)->ReportAggregatesOnly(true);

void BM_ProcessStartAndExitOnly(benchmark::State& state) {
  const std::vector<std::string> args = {BRIMFUL_APP_EXE, "--help"};
  for (auto _ : state) {
    if (!TimeRun(state, args)) break;
  }
}
BENCHMARK(BM_ProcessStartAndExitOnly)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5)->ReportAggregatesOnly(true);

void StartToFirstFrame(benchmark::State& state, const std::string& scene, bool warm) {
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("brimful-bench-first-frame-" + std::to_string(getpid()));
  auto args = [&](const std::filesystem::path& data) {
    return std::vector<std::string>{BRIMFUL_APP_EXE, "--headless", "--scene", scene, "--frames", "1", "--data-dir", data.string()};
  };
  if (warm && RunGame(args(root)) != 0) {
    state.SkipWithError("the game did not run");
    return;
  }
  long peak = 0;
  int run = 0;
  for (auto _ : state) {
    const std::filesystem::path data = warm ? root : root / std::to_string(run++);
    long rss = 0;
    if (!TimeRun(state, args(data), &rss)) break;
    peak = std::max(peak, rss);
  }
  state.counters["maxrss_MiB"] = static_cast<double>(peak) / 1024;
  std::filesystem::remove_all(root);
}

void BM_ProcessStartToFirstPlayFrameWarm(benchmark::State& state) { StartToFirstFrame(state, "Game", true); }
void BM_ProcessStartToFirstPlayFrameCold(benchmark::State& state) { StartToFirstFrame(state, "Game", false); }
void BM_ProcessStartToFirstLaunchFrame(benchmark::State& state) { StartToFirstFrame(state, "Launch", true); }
BENCHMARK(BM_ProcessStartToFirstPlayFrameWarm)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ProcessStartToFirstPlayFrameCold)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ProcessStartToFirstLaunchFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
