#pragma once
// The HTTP server under every route, with limits no client can talk its way past: a request must
// arrive whole within a deadline and within a byte budget, an idle connection is closed soon, and
// a connection serves a bounded number of requests. Slow, idle or endless clients so hold a worker
// for seconds at most, never for good.
#include <httplib.h>

#include "backend/src/backend_config.h"

namespace backend {

class GuardedServer : public httplib::Server {
 public:
  explicit GuardedServer(ConnectionLimits limits = {});
  const ConnectionLimits& limits() const { return limits_; }
  /// Lets the listening socket queue as many connections as the system allows; call after binding.
  void WidenBacklog();

 private:
  bool process_and_close_socket(socket_t sock) override;

  ConnectionLimits limits_;
};

}  // namespace backend
