// The stand-in's command line: usage on request, bad options named with exit code 2, and the
// analytics database in the data folder it is given, never beside its config file.
#include <gtest/gtest.h>
#include <httplib.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "backend/src/backend_config.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/source_path.h"

namespace {

struct BackendRun {
  int code = -1;
  std::string out;
};

// Runs the stand-in with `args`; `streams` is the shell redirection of what is captured.
BackendRun RunBackend(const std::string& args, const std::string& streams) {
  BackendRun run;
  const std::string command = std::string("'") + BRIMFUL_BACKEND_EXE + "' " + args + " " + streams;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[512];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
  const int status = pclose(pipe);
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(BackendCommandLine, HelpGoesToStandardOutputAndBadOptionsAreNamed) {
  const BackendRun help = RunBackend("--help", "2>/dev/null");
  EXPECT_EQ(help.code, 0);
  EXPECT_EQ(help.out.rfind("usage: brimful-backend", 0), 0u) << help.out;

  const struct {
    const char* args;
    const char* message;
  } cases[] = {
      {"--port 99999", "port must be 0..65535"},
      {"--port -1", "port must be 0..65535"},
      {"--port", "--port needs a value"},
      {"--data-dir", "--data-dir needs a value"},
      {"--bogus", "unknown option \"--bogus\""},
  };
  for (const auto& c : cases) {
    const BackendRun bad = RunBackend(c.args, "2>&1 >/dev/null");
    EXPECT_EQ(bad.code, 2) << c.args;
    EXPECT_NE(bad.out.find(c.message), std::string::npos) << c.args << ": " << bad.out;
  }
}

TEST(BackendCommandLine, AnalyticsGoToTheDataFolderItIsGiven) {
  engine::Result<backend::ResolvedConfig> shipped = backend::LoadBackendConfig(SourcePath("backend/config/backend.json"));
  ASSERT_TRUE(shipped.Ok()) << shipped.ErrorText();
  const backend::Service* osprey = nullptr;
  for (const backend::Service& service : shipped->services) {
    if (service.name == "osprey-plain") osprey = &service;
  }
  ASSERT_NE(osprey, nullptr);

  engine::test::TempFolder folder;
  const std::filesystem::path data = folder.Path() / "nested" / "data";
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    execl(BRIMFUL_BACKEND_EXE, BRIMFUL_BACKEND_EXE, "--port", "0", "--data-dir", data.c_str(), nullptr);
    _exit(127);
  }
  close(out[1]);
  std::string line;
  char c = 0;
  while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
  ASSERT_EQ(line.rfind("listening on 127.0.0.1:", 0), 0u) << line;
  httplib::Client client("127.0.0.1", std::stoi(line.substr(line.rfind(':') + 1)));
  const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch()).count();
  const std::string target = "/osprey/s/" + osprey->apiKey + "/" + osprey->apiSecret + "/" + std::to_string(now);
  httplib::Result stored = client.Post(target.c_str(), R"([{"pn":1}])", "application/json");
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  close(out[0]);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->status, 200) << stored->body;
  EXPECT_TRUE(std::filesystem::exists(data / "analytics.db"));
  EXPECT_FALSE(std::filesystem::exists(SourcePath("backend/config/analytics.db")));
}

}  // namespace
