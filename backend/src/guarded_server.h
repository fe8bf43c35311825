#pragma once
// The HTTP server under every route, with limits no client can talk its way past: a request must
// arrive whole within a deadline and within a byte budget, an idle connection is closed soon, and
// a connection serves a bounded number of requests. A connection waits for its request without a
// worker (connection_parking.h), so slow, idle or endless clients never keep the workers from
// answering everyone else.
#include <httplib.h>

#include <memory>

#include "backend/src/backend_config.h"
#include "backend/src/buffered_connection.h"

namespace backend {

class ConnectionParking;

class GuardedServer : public httplib::Server {
 public:
  explicit GuardedServer(ConnectionLimits limits = {}, size_t workers = 8);
  const ConnectionLimits& limits() const { return limits_; }
  /// Lets the listening socket queue as many connections as the system allows; call after binding.
  void WidenBacklog();

 private:
  bool process_and_close_socket(socket_t sock) override;
  // Serves every whole request the connection holds, then parks it until its next one is whole.
  void Serve(const std::shared_ptr<BufferedConnection>& connection);

  ConnectionLimits limits_;
  // The task queue the library made through new_task_queue; it lives while the server listens.
  ConnectionParking* parking_ = nullptr;
};

}  // namespace backend
