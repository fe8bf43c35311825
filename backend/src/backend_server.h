#pragma once
// The local stand-in of the game's live services: an HTTP server on loopback that checks request
// signatures over the raw query, deciphers bodies and answers its routes. Tests start it in-process
// and use the hooks below to make it slow, silent, failing or wrong.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/src/backend_config.h"
#include "engine/base/result.h"

namespace backend {

/// What the server saw of one request and how it answered.
struct ReceivedRequest {
  std::string method;
  /// The request target as received: path, then "?" and the raw query.
  std::string target;
  /// The value of the service's signature header; empty for unsigned routes.
  std::string signature;
  /// The body after deciphering.
  std::string body;
  int status = 0;
  /// Every request header as received, in the server's order (names as sent).
  std::vector<std::pair<std::string, std::string>> headers;
};

class BackendServer {
 public:
  explicit BackendServer(ResolvedConfig config);
  BackendServer(const BackendServer&) = delete;
  BackendServer& operator=(const BackendServer&) = delete;
  /// Stops the server when it runs.
  ~BackendServer();

  /// Starts listening on the configured host and the given port (0 picks a free one); the answer
  /// is the port bound.
  engine::Result<int> Start(int port);
  /// Wakes delayed replies, stops listening and waits for the workers.
  void Stop();
  /// The bound port; 0 before Start.
  int port() const;

  /// Applies a fault to the route with this path ("" for every route) for the next `fault.times`
  /// requests (-1: until changed). A route's own fault applies where none is set here.
  void SetFault(const std::string& path, Fault fault);
  /// Makes the fixture route with this path answer its reply `name` for the next `times` requests
  /// (-1: until changed; an empty name goes back to the route's first reply).
  void SetFixtureReply(const std::string& path, const std::string& name, int times = -1);
  /// The clock of the time route, in milliseconds since 1970 UTC; the system clock by default.
  void SetClock(std::function<std::int64_t()> nowMs);
  /// Receives the one log line written per request; standard output by default.
  void SetLogSink(std::function<void(const std::string&)> sink);
  /// Every request answered so far, oldest first.
  std::vector<ReceivedRequest> Received() const;
  /// Every analytics record stored so far as compact JSON, oldest first.
  engine::Result<std::vector<std::string>> StoredAnalytics();
  /// How many requests were answered so far.
  size_t ReceivedCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace backend
