#include "backend/src/backend_server.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "backend/src/guarded_server.h"
#include "backend/src/refusal_answer.h"
#include "backend/src/route_answer.h"

namespace backend {
namespace {

// Kept for tests and diagnostics; older records are dropped so a long run stays small.
constexpr size_t kKeptRequests = 4096;

std::int64_t SystemNowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// "/a?b=1" gives "/a"; without a '?' find returns npos and the whole target is kept. The view
// points into target, which has to outlive it.
std::string_view PathOf(std::string_view target) { return target.substr(0, target.find('?')); }

std::string_view LibraryRefusalReason(int status) {
  switch (status) {
    case 413:
      return "request body too large";
    case 414:
      return "request target too long";
    case 431:
      return "request headers too large";
    default:
      return "request refused";
  }
}

}  // namespace

struct BackendServer::Impl {
  explicit Impl(ResolvedConfig resolved)
      : config(std::move(resolved)), analytics(config.analyticsDb), server(config.limits, static_cast<size_t>(config.threads)) {}

  // Must stay declared before analytics and server: members are built in this order, and both
  // constructors read config. Nothing changes it afterwards, so workers read it without the lock
  // and may keep pointers into it.
  ResolvedConfig config;
  AnalyticsStore analytics;
  GuardedServer server;
  std::thread listener;
  // Tells Start that the listener has already returned, so it does not wait for a server that will
  // never be running.
  std::atomic<bool> listenerDone = false;
  int boundPort = 0;

  // Guards the members from here down to receivedCount. It is held for short steps, never while a
  // sink, a clock or AnswerRoute runs.
  mutable std::mutex lock;
  std::condition_variable wake;
  bool stopping = false;
  // Keyed by the route's configured path; the entry under the empty string applies to routes that
  // have none of their own.
  std::map<std::string, Fault> faults;
  struct PickedReply {
    std::string name;
    // Requests the pick still applies to; -1 has no limit.
    int times = -1;
  };
  std::map<std::string, PickedReply> pickedReplies;
  std::function<std::int64_t()> clock = SystemNowMs;
  std::function<void(const std::string&)> logSink = [](const std::string& line) {
    std::fprintf(stdout, "%s\n", line.c_str());
    std::fflush(stdout);
  };
  std::deque<ReceivedRequest> received;
  size_t receivedCount = 0;

  // The first match in table order wins. Null means no route has both this method and a matching
  // path.
  const Route* FindRoute(std::string_view method, std::string_view path) const {
    for (const Route& route : config.routes) {
      if (route.method == method && RouteMatches(route, path)) return &route;
    }
    return nullptr;
  }

  // The fault in force for this request, counting it against a hook's limited fault.
  Fault TakeFault(const Route& route) {
    std::lock_guard<std::mutex> guard(lock);
    // The route's own entry comes first and hides the general one, whose count is then left alone.
    for (const std::string& key : {route.path, std::string()}) {
      auto found = faults.find(key);
      if (found == faults.end()) continue;
      Fault fault = found->second;
      // With times 2, the first request leaves 1 and the second reaches 0 and removes the entry. A
      // times of -1 is never counted down. The fault was copied above because erasing destroys the
      // entry.
      if (found->second.times > 0 && --found->second.times == 0) faults.erase(found);
      return fault;
    }
    return route.fault;
  }

  // The fixture reply a hook picked for this route, counting the request against a limited pick.
  std::string TakeFixtureReply(const Route& route) {
    std::lock_guard<std::mutex> guard(lock);
    auto found = pickedReplies.find(route.path);
    // An empty name means that no pick is in force.
    if (found == pickedReplies.end()) return {};
    std::string name = found->second.name;
    if (found->second.times > 0 && --found->second.times == 0) pickedReplies.erase(found);
    return name;
  }

  // Waits out a delay, or less when the server stops meanwhile.
  void Delay(int milliseconds) {
    std::unique_lock<std::mutex> guard(lock);
    // The wait releases the lock, so other requests go on meanwhile. The predicate keeps a
    // spurious wakeup from ending the delay early.
    wake.wait_for(guard, std::chrono::milliseconds(milliseconds), [this] { return stopping; });
  }

  void Record(ReceivedRequest request) {
    std::lock_guard<std::mutex> guard(lock);
    received.push_back(std::move(request));
    if (received.size() > kKeptRequests) received.pop_front();
    ++receivedCount;
  }

  void Log(const std::string& line) {
    // Copied out so that the sink runs unlocked: it may call back into the server without a
    // deadlock, and a slow one does not block the hooks.
    std::function<void(const std::string&)> sink;
    {
      std::lock_guard<std::mutex> guard(lock);
      sink = logSink;
    }
    if (sink) sink(line);
  }

  // Hands out a copy, so the caller runs the clock without holding the lock.
  std::function<std::int64_t()> Clock() {
    std::lock_guard<std::mutex> guard(lock);
    return clock;
  }

  // The service whose words a refusal on this path takes: its route's, else its fixture family's.
  const Service* ServiceFor(const Route* route, std::string_view path) const {
    int index = route ? route->service : -1;
    for (const auto& [prefix, service] : config.families) {
      if (!route && path.starts_with(prefix) && path.substr(prefix.size()).starts_with("/")) index = service;
    }
    return index >= 0 ? &config.services[static_cast<size_t>(index)] : nullptr;
  }

  void WriteRefusal(httplib::Response& response, const Service* service, int status, std::string_view message) {
    RefusalReply refusal = Refuse(service, status, message, Clock()());
    response.status = status;
    response.set_content(refusal.encoded.body, refusal.contentType);
    if (!refusal.encoded.cryptoHeader.empty()) response.set_header("X-Crypto", refusal.encoded.cryptoHeader);
  }

  void Handle(const httplib::Request& request, httplib::Response& response) {
    auto started = std::chrono::steady_clock::now();
    std::string_view path = PathOf(request.target);
    ReceivedRequest record{request.method, request.target, {}, {}, 0, {}};
    for (const auto& [name, value] : request.headers) record.headers.emplace_back(name, value);
    std::string note;
    const Route* route = FindRoute(request.method, path);
    // The route's own path, never the request's: the analytics path carries the key and the secret.
    const std::string logged = route ? route->path : std::string("(no route)");
    if (!route) {
      WriteRefusal(response, ServiceFor(nullptr, path), 404, "no such route");
    } else {
      Answer(*route, request, response, record, note);
    }
    record.status = response.status;
    double elapsedMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    char elapsed[32];
    std::snprintf(elapsed, sizeof elapsed, " (%.1f ms)", elapsedMs);
    Log("backend: " + request.method + " " + logged + " -> " + std::to_string(response.status) + note + elapsed);
    Record(std::move(record));
  }

  void Answer(const Route& route, const httplib::Request& request, httplib::Response& response,
              ReceivedRequest& record, std::string& note) {
    Fault fault = TakeFault(route);
    if (fault.delayMs > 0) {
      Delay(fault.delayMs);
      note = " after " + std::to_string(fault.delayMs) + " ms delay";
    }
    switch (fault.mode) {
      case FaultMode::Drop:
        // Headers promise a body that never comes; the client sees the connection cut.
        response.status = 200;
        response.set_content_provider(
            16, "application/json", [](size_t, size_t, httplib::DataSink&) { return false; });
        note += " dropped";
        return;
      case FaultMode::Error500:
        WriteRefusal(response, ServiceFor(&route, route.path), 500, "injected failure");
        return;
      case FaultMode::Garbage:
        response.status = 200;
        response.set_content("\x1f\x8b<<not json>>", "application/json");
        note += " garbage";
        return;
      case FaultMode::None:
        break;
    }
    const Service* service = route.service >= 0 ? &config.services[static_cast<size_t>(route.service)] : nullptr;
    std::string signature;
    if (service && !service->signHeader.empty()) signature = request.get_header_value(service->signHeader.c_str());
    const std::string names = request.has_param("config_names") ? request.get_param_value("config_names")
                                                                : request.get_param_value("config_name");
    const bool encryptBody = !request.get_header_value("X-Encrypt-Body").empty();
    const std::string testIds = request.get_param_value("sid");
    const std::string authorization = request.get_header_value("Authorization");
    const std::string fixtureReply = route.kind == RouteKind::Fixture ? TakeFixtureReply(route) : std::string();
    RouteReply reply = AnswerRoute(route, service,
                                   {request.method, request.target, request.body, signature, names, testIds,
                                    encryptBody, authorization},
                                   Clock(), analytics, config.abTests, fixtureReply);
    response.status = reply.status;
    response.set_content(reply.body, reply.contentType);
    for (const auto& [name, value] : reply.headers) response.set_header(name, value);
    if (!reply.logNote.empty()) note += ": " + reply.logNote;
    record.signature = std::move(signature);
    record.body = std::move(reply.plainBody);
  }
};

BackendServer::BackendServer(ResolvedConfig config) : impl_(std::make_unique<Impl>(std::move(config))) {
  Impl* impl = impl_.get();
  // Without it a reply's second write waits for a delayed acknowledgement, 40 ms a round trip.
  impl->server.set_tcp_nodelay(true);
  // Address reuse only: without port sharing a second server cannot take a port already in use.
  impl->server.set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  // Every request comes here with its body read; the route table is the server's own.
  auto handler = [impl](const httplib::Request& request, httplib::Response& response) {
    try {
      impl->Handle(request, response);
    } catch (const std::exception& e) {
      // The reason stays in the log: it may name a file of the server's.
      impl->Log(std::string("backend: request failed: ") + e.what());
      response.status = 500;
      response.set_content(PlainRefusalBody(500, "internal error"), "application/json");
    }
  };
  impl->server.Get(".*", handler);
  impl->server.Post(".*", handler);
  // What the server library refuses itself (a body or headers past the limits) comes without a
  // body; it gets the family's words too.
  impl->server.set_error_handler(httplib::Server::HandlerWithResponse([impl](const httplib::Request& request,
                                                                              httplib::Response& response) {
    if (!response.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
    const std::string_view path = PathOf(request.target);
    impl->WriteRefusal(response, impl->ServiceFor(impl->FindRoute(request.method, path), path), response.status,
                       LibraryRefusalReason(response.status));
    return httplib::Server::HandlerResponse::Handled;
  }));
}

// A std::thread destroyed while still joinable ends the program, so the listener has to be joined
// first.
BackendServer::~BackendServer() { Stop(); }

// Port 0 takes any free port. The result is the port really bound, which is also what port()
// reports.
engine::Result<int> BackendServer::Start(int port) {
  // The thread stays joinable until Stop joins it, even if listening ended by itself, so a restart
  // needs a Stop first.
  if (impl_->listener.joinable()) return engine::Fail("the server already runs");
  int bound = port == 0 ? impl_->server.bind_to_any_port(impl_->config.host)
                        : (impl_->server.bind_to_port(impl_->config.host, port) ? port : -1);
  if (bound <= 0) {
    return engine::Fail("cannot listen on " + impl_->config.host + ":" + std::to_string(port));
  }
  impl_->boundPort = bound;
  impl_->server.WidenBacklog();
  {
    std::lock_guard<std::mutex> guard(impl_->lock);
    // Left true from an earlier Stop, it would make each Delay return at once.
    impl_->stopping = false;
  }
  // Cleared before the thread exists; a true left from an earlier run would let Start return too
  // soon.
  impl_->listenerDone = false;
  impl_->listener = std::thread([impl = impl_.get()] {
    impl->server.listen_after_bind();
    impl->listenerDone = true;
  });
  // A stop before the listener runs would be lost, so Start returns only once it runs.
  while (!impl_->server.is_running() && !impl_->listenerDone) {
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  return bound;
}

// Does nothing when the server is not running, so repeated calls in a row do no harm. Delayed
// requests are woken before the join, or stopping could last as long as their delays.
void BackendServer::Stop() {
  if (!impl_->listener.joinable()) return;
  {
    // Set under the lock so that a Delay about to sleep cannot miss both the flag and the wakeup.
    std::lock_guard<std::mutex> guard(impl_->lock);
    impl_->stopping = true;
  }
  impl_->wake.notify_all();
  impl_->server.stop();
  impl_->listener.join();
}

// 0 before the first successful Start; after Stop it still gives the last port.
int BackendServer::port() const { return impl_->boundPort; }

void BackendServer::SetFault(const std::string& path, Fault fault) {
  std::lock_guard<std::mutex> guard(impl_->lock);
  // Erasing brings back the fault configured for the route, which may itself not be None. A None
  // fault with a delay of 200 is kept, since it still slows the reply.
  if (fault.times == 0 || (fault.mode == FaultMode::None && fault.delayMs <= 0)) {
    impl_->faults.erase(path);
  } else {
    impl_->faults[path] = fault;
  }
}

void BackendServer::SetFixtureReply(const std::string& path, const std::string& name, int times) {
  std::lock_guard<std::mutex> guard(impl_->lock);
  // Either value withdraws the pick; a negative times keeps it until it is replaced or withdrawn.
  if (name.empty() || times == 0) {
    impl_->pickedReplies.erase(path);
  } else {
    impl_->pickedReplies[path] = {name, times};
  }
}

void BackendServer::SetClock(std::function<std::int64_t()> nowMs) {
  std::lock_guard<std::mutex> guard(impl_->lock);
  // An empty function brings the system clock back.
  impl_->clock = nowMs ? std::move(nowMs) : SystemNowMs;
}

void BackendServer::SetLogSink(std::function<void(const std::string&)> sink) {
  std::lock_guard<std::mutex> guard(impl_->lock);
  // An empty sink turns logging off, as Log tests it before the call.
  impl_->logSink = std::move(sink);
}

std::vector<ReceivedRequest> BackendServer::Received() const {
  std::lock_guard<std::mutex> guard(impl_->lock);
  // A copy made under the lock, oldest first, holding at most kKeptRequests records.
  return {impl_->received.begin(), impl_->received.end()};
}

// Needs no lock here, as the store has its own.
engine::Result<std::vector<std::string>> BackendServer::StoredAnalytics() { return impl_->analytics.Records(); }

size_t BackendServer::ReceivedCount() const {
  std::lock_guard<std::mutex> guard(impl_->lock);
  // Counts dropped records too, so after 5000 recorded requests this is 5000 while Received holds
  // 4096.
  return impl_->receivedCount;
}

}  // namespace backend
