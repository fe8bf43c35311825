// brimful-backend: the local stand-in of the game's live services.
//   brimful-backend [--config FILE] [--port N] [--data-dir DIR]
// The port comes from the config file unless --port is given; 0 picks a free port. The bound port
// is printed as "listening on HOST:PORT" before the first request is answered. The analytics
// database goes to DIR (made when missing), else to the working folder.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>

#include "backend/src/backend_config.h"
#include "backend/src/backend_server.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;

// Only sets the flag, since very little may be done inside a signal handler; the loop in main does
// the stopping.
void OnSignal(int) { g_stop = 1; }

constexpr const char* kUsage =
    "usage: brimful-backend [--config FILE] [--port N] [--data-dir DIR]\n"
    "  --config FILE   the services, keys and routes to answer (default: the shipped config)\n"
    "  --port N        the port to listen on, 0..65535; 0 picks a free one (default: the config's)\n"
    "  --data-dir DIR  where the analytics database goes (default: the working folder)\n";

// Exit code 2 marks a mistake on the command line; a config, folder or listening failure exits
// with 1 and prints no usage text.
int Refuse(const std::string& problem) {
  std::fprintf(stderr, "brimful-backend: %s\n%s", problem.c_str(), kUsage);
  return 2;
}

bool ParsePort(std::string_view text, int& port) {
  // Five digits at most keep value under 100000, so it cannot overflow; 65536 gets through here
  // and is refused below. port is written only on success.
  if (text.empty() || text.size() > 5) return false;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value > 65535) return false;
  port = value;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string configPath = BRIMFUL_BACKEND_CONFIG;
  std::string dataDir;
  // Means no --port was given; 0 cannot serve for that, as it asks for a free port.
  int port = -1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    // Leaves three names, so the last branch below can take its value as the port without testing
    // the name.
    if (arg != "--config" && arg != "--port" && arg != "--data-dir") return Refuse("unknown option \"" + arg + "\"");
    if (i + 1 >= argc) return Refuse(arg + " needs a value");
    if (arg == "--config") {
      configPath = argv[++i];
    } else if (arg == "--data-dir") {
      dataDir = argv[++i];
    } else if (!ParsePort(argv[++i], port)) {
      return Refuse("port must be 0..65535");
    }
  }
  engine::Result<backend::ResolvedConfig> config = backend::LoadBackendConfig(configPath);
  if (!config) {
    std::fprintf(stderr, "brimful-backend: %s\n", config.ErrorText().c_str());
    return 1;
  }
  if (port < 0) port = config->port;
  const std::filesystem::path database = config->analyticsDb;
  // Only a relative path moves under the data folder: "analytics.db" with "--data-dir out" becomes
  // "out/analytics.db". An absolute or empty one stays as it is, and the folder is not made.
  if (!dataDir.empty() && !database.empty() && database.is_relative()) {
    std::error_code made;
    std::filesystem::create_directories(dataDir, made);
    if (made) {
      std::fprintf(stderr, "brimful-backend: cannot make %s: %s\n", dataDir.c_str(), made.message().c_str());
      return 1;
    }
    config->analyticsDb = (std::filesystem::path(dataDir) / database).string();
  }
  // Copied before the config is moved into the server, as the message below still needs it.
  std::string host = config->host;
  backend::BackendServer server(std::move(config).Value());
  engine::Result<int> bound = server.Start(port);
  if (!bound) {
    std::fprintf(stderr, "brimful-backend: %s\n", bound.ErrorText().c_str());
    return 1;
  }
  std::printf("listening on %s:%d\n", host.c_str(), *bound);
  // Output to a pipe is buffered, so without the flush a program waiting for this line might not
  // see it while the server runs.
  std::fflush(stdout);

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  // The flag is polled, so a stop signal may take about a tenth of a second to be noticed.
  while (!g_stop) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  server.Stop();
  return 0;
}
