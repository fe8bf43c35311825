#pragma once
// The server's workers and, beside them, one thread that watches every connection still waiting
// for (the rest of) its next request. A worker only ever serves a request whose bytes are all in,
// so slow, silent or idle peers cost a socket and a buffer, never a worker, and a conformant
// request is answered while they hang on; each is cut at its deadline.
#include <httplib.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "backend/src/buffered_connection.h"

namespace backend {

class ConnectionParking : public httplib::TaskQueue {
 public:
  using Serve = std::function<void(std::shared_ptr<BufferedConnection>)>;
  /// `serve` runs on a worker for each connection whose next request is whole.
  ConnectionParking(size_t workers, Serve serve);
  ~ConnectionParking() override;

  /// Work from the server library (a new connection) for a worker.
  void enqueue(std::function<void()> work) override;
  /// Cuts every parked connection, then lets the workers finish what they hold.
  void shutdown() override;

  /// Watches a connection until its next request is whole (then a worker serves it), the peer
  /// goes, or its deadline passes.
  void Park(std::shared_ptr<BufferedConnection> connection);

 private:
  void Watch();

  httplib::ThreadPool workers_;
  Serve serve_;
  int wake_[2] = {-1, -1};
  std::mutex lock_;
  bool stopping_ = false;
  std::vector<std::shared_ptr<BufferedConnection>> arriving_;
  std::thread watcher_;
};

}  // namespace backend
