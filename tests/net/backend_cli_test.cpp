// The stand-in's command line: usage on request, and bad options named with exit code 2.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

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
      {"--bogus", "unknown option \"--bogus\""},
  };
  for (const auto& c : cases) {
    const BackendRun bad = RunBackend(c.args, "2>&1 >/dev/null");
    EXPECT_EQ(bad.code, 2) << c.args;
    EXPECT_NE(bad.out.find(c.message), std::string::npos) << c.args << ": " << bad.out;
  }
}

}  // namespace
