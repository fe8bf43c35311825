// From process start to the first drawn frame of the loading screen, headless: the game runs as its
// own process for two frames (the launch scene's, then the splash scene's, in which the loading
// screen opens and is drawn) and the time until the process has ended is measured, so the figure
// also holds the process's shutdown. Target (median): at most 150 ms.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Exit code of the child, or -1 when it could not run.
int RunGame(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
    const auto started = std::chrono::steady_clock::now();
    const int code = RunGame(args);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
    if (code != 0) {
      state.SkipWithError("the game failed");
      break;
    }
    state.SetIterationTime(elapsed.count());
  }
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_ProcessStartToFirstLoadingFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(25)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
