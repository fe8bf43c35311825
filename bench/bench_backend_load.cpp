// The backend stand-in as its own process under load: 1,000 conformant clients at once, each with
// its own connection and a run of requests, while 40 hostile ones hold connections open, trickle
// bytes, send half a request and wait, or say nothing. Counters: conformant requests answered and
// failed, the slowest answer, and the server's peak resident memory. A second case times one
// conformant request while 40 peers each hold half a request.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

constexpr int kConformant = 1000;
constexpr int kRequestsEach = 5;
constexpr int kHostile = 40;

// A scratch data folder, so the analytics store lands there.
std::string ScratchDataDir() {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "brimful-backend-load";
  std::filesystem::remove_all(folder);
  return folder.string();
}

struct Backend {
  pid_t pid = -1;
  int port = 0;
  std::thread drain;
};

// Starts the server on a free port and keeps reading its log so it never blocks on a full pipe.
bool StartBackend(Backend& backend) {
  int out[2];
  if (pipe(out) != 0) return false;
  backend.pid = fork();
  if (backend.pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    const std::string data = ScratchDataDir();
    execl(BRIMFUL_BACKEND_EXE, BRIMFUL_BACKEND_EXE, "--config", BRIMFUL_BACKEND_CONFIG, "--port", "0", "--data-dir",
          data.c_str(), nullptr);
    _exit(127);
  }
  close(out[1]);
  FILE* log = fdopen(out[0], "r");
  char line[256];
  if (!log || !fgets(line, sizeof line, log)) return false;
  const std::string first = line;
  backend.port = std::atoi(first.substr(first.rfind(':') + 1).c_str());
  backend.drain = std::thread([log] {
    char skipped[4096];
    while (fgets(skipped, sizeof skipped, log)) {
    }
    fclose(log);
  });
  return backend.port > 0;
}

long PeakResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return -1;
}

int Connect(int port) {
  const int sock = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(sock);
    return -1;
  }
  return sock;
}

enum class Hostility { Silent, Trickle, HalfRequest };

const std::string& HostileRequest() {
  static const std::string request =
      "POST /osprey/e HTTP/1.1\r\nHost: x\r\nContent-Length: 1000\r\n\r\n" + std::string(1000, '[');
  return request;
}

// A hostile peer until told to stop: silent, trickling a request one byte every 200 ms, or sending
// half a request at once and then nothing; it connects again whenever the server cuts it off.
void Hostile(int port, Hostility kind, const std::atomic<bool>& stop) {
  const std::string& request = HostileRequest();
  while (!stop) {
    const int sock = Connect(port);
    if (sock < 0) break;
    if (kind == Hostility::HalfRequest) (void)send(sock, request.data(), request.size() / 2, MSG_NOSIGNAL);
    for (size_t i = 0; !stop; ++i) {
      if (kind == Hostility::Trickle) {
        if (send(sock, &request[i % request.size()], 1, MSG_NOSIGNAL) != 1) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        continue;
      }
      char ignored;
      timeval wait{0, 200000};
      setsockopt(sock, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
      if (recv(sock, &ignored, 1, 0) == 0) break;
    }
    close(sock);
  }
}

bool StartBackendOrSkip(Backend& backend, benchmark::State& state) {
  if (StartBackend(backend)) return true;
  state.SkipWithError("the backend did not start");
  return false;
}

std::vector<std::thread> StartHostile(int port, const std::vector<Hostility>& kinds, const std::atomic<bool>& stop) {
  std::vector<std::thread> hostile;
  for (int i = 0; i < kHostile; ++i) hostile.emplace_back(Hostile, port, kinds[i % kinds.size()], std::cref(stop));
  // Let them connect and hold their connections before the conformant clients come.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  return hostile;
}

// Once the hostile peers were told to stop.
void StopBackend(Backend& backend, std::vector<std::thread>& hostile) {
  for (std::thread& peer : hostile) peer.join();
  kill(backend.pid, SIGTERM);
  waitpid(backend.pid, nullptr, 0);
  backend.drain.join();
}

void BM_BackendUnderLoad(benchmark::State& state) {
  Backend backend;
  if (!StartBackendOrSkip(backend, state)) return;
  std::atomic<bool> stop = false;
  std::vector<std::thread> hostile =
      StartHostile(backend.port, {Hostility::Silent, Hostility::Trickle, Hostility::HalfRequest}, stop);

  std::atomic<int> answered = 0;
  std::atomic<int> failed = 0;
  std::atomic<long long> slowestMs = 0;
  for (auto _ : state) {
    std::vector<std::thread> clients;
    clients.reserve(kConformant);
    for (int c = 0; c < kConformant; ++c) {
      clients.emplace_back([&, port = backend.port] {
        httplib::Client client("127.0.0.1", port);
        client.set_connection_timeout(30, 0);
        client.set_read_timeout(30, 0);
        for (int r = 0; r < kRequestsEach; ++r) {
          const auto started = std::chrono::steady_clock::now();
          httplib::Result reply = client.Get("/adv_time/time/getCurrentTime");
          const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now() - started).count();
          long long seen = slowestMs;
          while (ms > seen && !slowestMs.compare_exchange_weak(seen, ms)) {
          }
          (reply && reply->status == 200 ? answered : failed)++;
        }
      });
    }
    for (std::thread& client : clients) client.join();
  }
  stop = true;
  state.counters["answered"] = static_cast<double>(answered.load());
  state.counters["failed"] = static_cast<double>(failed.load());
  state.counters["slowest_ms"] = static_cast<double>(slowestMs);
  state.counters["server_peak_rss_kb"] = static_cast<double>(PeakResidentKb(backend.pid));
  StopBackend(backend, hostile);
}
BENCHMARK(BM_BackendUnderLoad)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// One conformant request on a fresh connection, timed, while 40 peers each hold half a request.
void BM_ConformantBehindHalfRequests(benchmark::State& state) {
  Backend backend;
  if (!StartBackendOrSkip(backend, state)) return;
  std::atomic<bool> stop = false;
  std::vector<std::thread> hostile = StartHostile(backend.port, {Hostility::HalfRequest}, stop);
  int failed = 0;
  double slowestMs = 0;
  for (auto _ : state) {
    const auto started = std::chrono::steady_clock::now();
    httplib::Client client("127.0.0.1", backend.port);
    client.set_read_timeout(30, 0);
    httplib::Result reply = client.Get("/adv_time/time/getCurrentTime");
    if (!reply || reply->status != 200) ++failed;
    slowestMs = std::max(slowestMs, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
  }
  stop = true;
  state.counters["failed"] = failed;
  state.counters["slowest_ms"] = slowestMs;
  StopBackend(backend, hostile);
}
BENCHMARK(BM_ConformantBehindHalfRequests)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
