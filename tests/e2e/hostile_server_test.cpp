// The game started plainly against a server of the test's own on the address its server rows name,
// which answers every route of the start (network time, A/B centre, advert modules, analytics) in a
// hostile way: garbage, huge, deep, wrong-typed, negative, failing, dripping, closed. Each mode
// runs once with the time route hostile too (the start must wait at its retry question) and once
// with an honest time (every other route is then reached). Either way the game stays up, its memory
// stays bounded, and no balance or day count moves but the one day an honest time counts.
#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <brimful/prefs_cipher.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/base64.h"
#include "engine/base/wall_clock.h"
#include "engine/io/stores.h"
#include "framework/core/common_prefs_mgr.h"
#include "framework/core/config_mgr.h"
#include "framework/core/game_settings.h"
#include "net/core/http_utils.h"
#include "net/core/server_prefix_cfg.h"
#include "net/services/ab_test_center_web_api.h"
#include "net/services/brightmoor_web_api.h"
#include "tests/e2e/app_data_fixture.h"

extern char** environ;

namespace brimful {
namespace {

using Clock = std::chrono::steady_clock;
using NetLayer::HttpUtils;

constexpr int kShippedPort = 8620;
constexpr long kPeakLimitKb = 100 * 1024;
// AddressSanitizer's shadow and quarantine take hundreds of MB of their own: there a hostile run may
// take at most this much more than an honest one.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPeakAboveHonest = true;
#else
constexpr bool kPeakAboveHonest = false;
#endif

enum class Route { Time, AbTests, Modules, Analytics, Other };

Route RouteOf(const std::string& path) {
  if (path.starts_with("/adv_time/")) return Route::Time;
  if (path.starts_with("/abtest/")) return Route::AbTests;
  if (path.starts_with("/brightmoor/")) return Route::Modules;
  if (path.starts_with("/osprey/")) return Route::Analytics;
  return Route::Other;
}

// How a route answers.
enum class Reply {
  Honest,
  Garbage,
  Huge,         // 50 MB with its length announced
  HugeChunked,  // 300 MB in chunks, no length
  HugeHeaders,
  Deep,
  WrongTyped,
  Negative,
  EpochTime,
  FarFutureTime,
  Failing,
  Empty,
  Dripping,
  Closed,
};

// The keys the shipped rows give the two enciphered routes.
struct Keys {
  engine::Bytes abTests;
  engine::Bytes modules;
};

std::string Nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// A/B answers: every game test and 772, honest or with every number out of its range.
std::string AbAnswer(bool negative) {
  const char* split = negative ? "-60" : "60";
  const char* small = negative ? "-3" : "3";
  return std::string(R"({"success":true,"datas":{)") +
         R"("infos_638":{"abtest_id":"638_h","cfgs":[{"subscribe_switch":"1","subscribe_style":)" + small +
         R"(,"bubble_logic":1,"bubble_cd":)" + split + R"(}]},)" +
         R"("infos_1407":{"abtest_id":"1407_h","cfgs":[{"ent_static_switch":"0","static_link":"","ent_popup_switch":"0","popup_link":"","level":")" +
         (negative ? "-10" : "10") + R"("}]},)" +
         R"("infos_657":{"abtest_id":"657_h","cfgs":[{"style":1,"ad_split":)" + split + R"(,"ad_click_area":)" + small +
         R"(,"ad_switch":"1"}]},)" +
         R"("infos_772":{"abtest_id":"772_h","cfgs":[{"utm_source":"default","reward_virtual_id":7,"ad_config":[)" +
         R"({"ad_type":"inter","ad_switch":"1","ad_finish_show":)" + small + R"(,"ad_split":)" + split +
         R"(,"ad_virtual_id":8},{"ad_type":"open","ad_switch":"1","ad_finish_show":)" + small + R"(,"ad_virtual_id":9}]}]},)" +
         R"("infos_728":{"abtest_id":"728_h","cfgs":[{"switch":"1"}]}}})";
}

// The body of a route's reply, in the route's own wrapping.
std::string Body(Route route, Reply reply, const Keys& keys) {
  auto desBase64 = [](const std::string& text, const engine::Bytes& key) {
    return engine::Base64Encode(HttpUtils::EncryptString(text, key).Value());
  };
  auto desRaw = [](const std::string& text, const engine::Bytes& key) {
    engine::Bytes cipher = HttpUtils::EncryptString(text, key).Value();
    return std::string(cipher.begin(), cipher.end());
  };
  auto wrapped = [&](const std::string& json) {
    switch (route) {
      case Route::AbTests: return desBase64(json, keys.abTests);
      case Route::Modules: return desRaw(json, keys.modules);
      default: return json;
    }
  };
  const std::string now = std::to_string(engine::WallClock::NowUtc());
  switch (reply) {
    case Reply::Garbage: {
      std::string noise(65536, '\0');
      for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 2654435761u) >> 13);
      return noise;
    }
    case Reply::Deep: return wrapped("{\"currentTime\":" + now + ",\"datas\":" + Nested(1000000) + "}");
    case Reply::WrongTyped:
      switch (route) {
        case Route::Time: return R"({"currentTime":")" + now + R"("})";
        case Route::AbTests: return wrapped(R"({"success":"true","datas":[{"infos_772":"x"}]})");
        case Route::Modules: return wrapped(R"({"error_code":"0","data":{"c_module":{"sort":"1"}}})");
        default: return R"({"sc":1,"m":[]})";
      }
    case Reply::EpochTime: return route == Route::Time ? R"({"currentTime":1})" : Body(route, Reply::Honest, keys);
    case Reply::FarFutureTime:
      return route == Route::Time ? R"({"currentTime":2462000000000000})" : Body(route, Reply::Honest, keys);
    case Reply::Negative:
      switch (route) {
        case Route::Time: return R"({"currentTime":-86400000})";
        case Route::AbTests: return wrapped(AbAnswer(true));
        case Route::Modules:
          return wrapped(R"({"error_code":0,"data":{"c_module":[{"module_id":-1,"ad_id":"u","ad_source":-50,"ad_type":-4,"sort":-1}]}})");
        default: return R"({"sc":"SUCCESS","m":""})";
      }
    default:
      switch (route) {
        case Route::Time: return R"({"currentTime":)" + now + "}";
        case Route::AbTests: return wrapped(AbAnswer(false));
        case Route::Modules: return wrapped(R"({"error_code":1,"error_message":"no modules here"})");
        default: return R"({"sc":"SUCCESS","m":""})";
      }
  }
}

bool SendAll(int sock, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t sent = ::send(sock, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(sent));
  }
  return true;
}

// A loopback server that reads one request a connection and answers it as its mode says.
class HostileServer {
 public:
  explicit HostileServer(Keys keys) : keys_(std::move(keys)) {}
  ~HostileServer() { Stop(); }

  bool Start(int port) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    const int on = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 64) != 0) {
      ::close(listener_);
      listener_ = -1;
      return false;
    }
    acceptor_ = std::thread([this] { AcceptLoop(); });
    return true;
  }
  void Stop() {
    stop_ = true;
    if (acceptor_.joinable()) acceptor_.join();
    std::lock_guard lock(mutex_);
    for (std::thread& connection : connections_) connection.join();
    connections_.clear();
    if (listener_ >= 0) ::close(listener_);
    listener_ = -1;
  }
  /// The replies of the time route and of every other route of the start.
  void SetMode(Reply time, Reply others) {
    time_ = time;
    others_ = others;
  }
  /// Requests seen per route since the last call.
  std::vector<Route> TakeSeen() {
    std::lock_guard lock(mutex_);
    return std::exchange(seen_, {});
  }

 private:
  void AcceptLoop() {
    while (!stop_) {
      pollfd waiting{listener_, POLLIN, 0};
      if (::poll(&waiting, 1, 20) <= 0) continue;
      const int sock = ::accept(listener_, nullptr, nullptr);
      if (sock < 0) continue;
      std::lock_guard lock(mutex_);
      connections_.emplace_back([this, sock] {
        Serve(sock);
        ::close(sock);
      });
    }
  }
  // The request head and as much of its body as it announces, within a few seconds.
  std::string ReadRequest(int sock) {
    std::string request;
    char buffer[16384];
    size_t need = std::string::npos;
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (!stop_ && Clock::now() < deadline && (need == std::string::npos || request.size() < need)) {
      pollfd readable{sock, POLLIN, 0};
      if (::poll(&readable, 1, 20) <= 0) continue;
      const ssize_t got = ::recv(sock, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      request.append(buffer, static_cast<size_t>(got));
      const size_t headEnd = request.find("\r\n\r\n");
      if (need == std::string::npos && headEnd != std::string::npos) {
        const size_t length = request.find("Content-Length: ");
        need = headEnd + 4 + (length < headEnd ? std::stoul(request.substr(length + 16)) : 0);
      }
    }
    return request;
  }
  void Serve(int sock) {
    const std::string request = ReadRequest(sock);
    const size_t pathStart = request.find(' ');
    if (pathStart == std::string::npos) return;
    const std::string path = request.substr(pathStart + 1, request.find_first_of(" ?", pathStart + 1) - pathStart - 1);
    const Route route = RouteOf(path);
    {
      std::lock_guard lock(mutex_);
      seen_.push_back(route);
    }
    const Reply reply = route == Route::Other ? Reply::Failing : route == Route::Time ? time_.load() : others_.load();
    const std::string head = "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Type: application/json\r\n";
    switch (reply) {
      case Reply::Closed: return;
      case Reply::Failing: {
        const std::string body = R"({"code":500,"msg":"failing"})";
        SendAll(sock, "HTTP/1.1 500 Internal Server Error\r\nConnection: close\r\nContent-Length: " +
                          std::to_string(body.size()) + "\r\n\r\n" + body);
        return;
      }
      case Reply::Empty: SendAll(sock, head + "Content-Length: 0\r\n\r\n"); return;
      case Reply::Huge:
      case Reply::HugeChunked: {
        const bool chunked = reply == Reply::HugeChunked;
        const size_t total = chunked ? size_t{300} << 20 : size_t{50} << 20;
        if (!SendAll(sock, head + (chunked ? std::string("Transfer-Encoding: chunked\r\n\r\n")
                                           : "Content-Length: " + std::to_string(total) + "\r\n\r\n"))) {
          return;
        }
        const std::string piece(64 * 1024, '[');
        char size[32];
        std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
        for (size_t sent = 0; sent < total && !stop_; sent += piece.size()) {
          if (!(chunked ? SendAll(sock, size + piece + "\r\n") : SendAll(sock, piece))) return;
        }
        if (chunked) SendAll(sock, "0\r\n\r\n");
        return;
      }
      case Reply::HugeHeaders: {
        std::string headers = head;
        for (int i = 0; i < 20000 && headers.size() < (size_t{2} << 20); ++i) {
          headers += "X-Pad-" + std::to_string(i) + ": " + std::string(100, 'h') + "\r\n";
        }
        SendAll(sock, headers + "Content-Length: 2\r\n\r\n{}");
        return;
      }
      case Reply::Dripping: {
        // A valid head, then a byte now and then, never the whole body.
        if (!SendAll(sock, head + "Content-Length: 1000000\r\n\r\n")) return;
        while (!stop_ && SendAll(sock, "[")) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return;
      }
      default: {
        const std::string body = Body(route, reply, keys_);
        SendAll(sock, head + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
      }
    }
  }

  Keys keys_;
  int listener_ = -1;
  std::atomic<bool> stop_ = false;
  std::atomic<Reply> time_ = Reply::Honest;
  std::atomic<Reply> others_ = Reply::Honest;
  std::thread acceptor_;
  std::mutex mutex_;
  std::vector<std::thread> connections_;
  std::vector<Route> seen_;
};

// Moves this thread, and what it starts from now on, onto a loopback of its own, so the shipped
// port is free whatever else runs; false where the system does not allow it.
bool OwnLoopback() {
  if (::unshare(CLONE_NEWNET) != 0) return false;
  const int sock = ::socket(AF_INET, SOCK_DGRAM, 0);
  ifreq loopback{};
  std::strncpy(loopback.ifr_name, "lo", IFNAMSIZ - 1);
  const bool up = ::ioctl(sock, SIOCGIFFLAGS, &loopback) == 0 && (loopback.ifr_flags |= IFF_UP) &&
                  ::ioctl(sock, SIOCSIFFLAGS, &loopback) == 0;
  ::close(sock);
  return up;
}

struct GameRun {
  bool exited = false;
  int status = -1;
  long peakKb = 0;
};

// The peak resident memory of a running process so far, in KB; 0 once it has gone. (The rusage of a
// child spawned from this process would count this process's own peak: an exec records the peak of
// the memory it replaces.)
long HighWaterKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
  }
  return 0;
}

// The game's own executable, headless for `seconds` of virtual time; killed after a minute of real time.
GameRun RunGame(const std::filesystem::path& dataDir, double seconds) {
  const std::string secondsText = std::to_string(seconds);
  const std::string dataText = dataDir.string();
  const char* argv[] = {BRIMFUL_APP_EXE, "--headless", "--seconds", secondsText.c_str(), "--data-dir", dataText.c_str(),
                        nullptr};
  pid_t pid = 0;
  GameRun run;
  if (::posix_spawn(&pid, BRIMFUL_APP_EXE, nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return run;
  const auto deadline = Clock::now() + std::chrono::seconds(60);
  int status = 0;
  for (;;) {
    run.peakKb = std::max(run.peakKb, HighWaterKb(pid));
    if (::waitpid(pid, &status, WNOHANG) == pid) break;
    if (Clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return run;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  run.exited = WIFEXITED(status);
  run.status = run.exited ? WEXITSTATUS(status) : -1;
  return run;
}

class HostileServerRun : public AppDataTest {
 protected:
  HostileServerRun() : AppDataTest("hostile") {}
};

TEST_F(HostileServerRun, EveryHostileReplyLeavesTheGameUpBoundedAndItsBalancesAsTheyWere) {
  const bool ownLoopback = OwnLoopback();
  ConfigMgr& configs = ConfigMgr::Instance();
  auto abRow = configs.GetConfig<Network::Config::ServerPrefixCfg>(3);
  auto modulesRow = configs.GetConfig<Network::Config::ServerPrefixCfg>(6);
  ASSERT_TRUE(abRow && modulesRow) << "the shipped server rows";
  Keys keys{NetLayer::ABTestCenterWebApi(abRow, GameSettings{}, nullptr, nullptr, {}).DesKey(),
            NetLayer::BrightmoorWebApi(modulesRow, GameSettings{}, nullptr).DesKey()};
  HostileServer server(keys);
  if (!server.Start(kShippedPort)) {
    GTEST_SKIP() << "127.0.0.1:8620 is taken" << (ownLoopback ? "" : " and no loopback of our own could be made");
  }

  const struct {
    const char* name;
    Reply reply;
    /// Hostile on the time route alone: there is no run with an honest time.
    bool timeOnly = false;
  } modes[] = {
      {"garbage", Reply::Garbage},
      {"huge", Reply::Huge},
      {"huge chunked", Reply::HugeChunked},
      {"huge headers", Reply::HugeHeaders},
      {"deep", Reply::Deep},
      {"wrong-typed", Reply::WrongTyped},
      {"negative", Reply::Negative},
      {"time of 1 ms", Reply::EpochTime, true},
      {"time near the year 80,000", Reply::FarFutureTime, true},
      {"failing", Reply::Failing},
      {"empty", Reply::Empty},
      {"dripping", Reply::Dripping},
      {"closed", Reply::Closed},
  };
  // Long enough for the loading bar to fill (about 9.6 s) and the play scene to start.
  constexpr double kSeconds = 12;
  server.SetMode(Reply::Honest, Reply::Honest);
  const GameRun honest = RunGame(dir / "honest", kSeconds);
  ASSERT_TRUE(honest.exited && honest.status == 0) << "an honest start runs";
  const long peakLimitKb = kPeakAboveHonest ? honest.peakKb + kPeakLimitKb : kPeakLimitKb;
  RecordProperty("honest peak KB", std::to_string(honest.peakKb));
  server.TakeSeen();
  int run = 0;
  for (const auto& mode : modes) {
    for (const bool honestTime : {false, true}) {
      if (honestTime && mode.timeOnly) continue;
      const std::string name = std::string(mode.name) + (honestTime ? ", honest time" : ", every route");
      server.SetMode(honestTime ? Reply::Honest : mode.reply, mode.reply);
      const std::filesystem::path data = dir / ("run" + std::to_string(run++));
      const GameRun game = RunGame(data, kSeconds);
      const std::vector<Route> seen = server.TakeSeen();
      EXPECT_TRUE(game.exited && game.status == 0) << name << ": the game ran its time out (status " << game.status << ")";
      EXPECT_LT(game.peakKb, peakLimitKb) << name << ": peak memory in KB";
      RecordProperty(name + " peak KB", std::to_string(game.peakKb));
      EXPECT_NE(std::find(seen.begin(), seen.end(), Route::Time), seen.end()) << name << ": the time was asked";
      if (honestTime) {
        EXPECT_NE(std::find(seen.begin(), seen.end(), Route::AbTests), seen.end()) << name << ": the A/B centre was reached";
      }

      auto stores = engine::Stores::Open(data);
      ASSERT_TRUE(stores) << name;
      CommonPrefsMgr prefs([&]() -> engine::PreferenceStore& { return stores->Preferences(); }, kPrefsKey, kPrefsIv);
      // A plausible time lets the start count today; a hostile one counts nothing.
      EXPECT_EQ(prefs.GetInt("GameDayCount", 0), honestTime ? 1 : 0) << name;
      EXPECT_EQ(prefs.GetFloat("CashCount", 0), 0) << name;
      EXPECT_EQ(prefs.GetFloat("CardCount", 0), 0) << name;
      EXPECT_EQ(prefs.GetInt("CoinCount", 0), 0) << name;
    }
  }
  server.Stop();
}

}  // namespace
}  // namespace brimful
