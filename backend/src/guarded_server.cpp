#include "backend/src/guarded_server.h"

#include <sys/socket.h>

#include "backend/src/connection_parking.h"

namespace backend {
namespace {

size_t HeaderBytes(const httplib::Request& request) {
  size_t bytes = request.method.size() + request.target.size() + request.version.size();
  // The 4 stands for the colon, space and line end around a header: "Host: abc" counts 4 + 3 + 4 =
  // 11.
  for (const auto& [name, value] : request.headers) bytes += name.size() + value.size() + 4;
  return bytes;
}

}  // namespace

GuardedServer::GuardedServer(ConnectionLimits limits, size_t workers) : limits_(limits) {
  new_task_queue = [this, workers] {
    parking_ = new ConnectionParking(workers, [this](std::shared_ptr<BufferedConnection> connection) {
      Serve(connection);
    });
    return parking_;
  };
  set_payload_max_length(limits_.bodyBytes);
  set_write_timeout(std::chrono::duration_cast<std::chrono::seconds>(limits_.write).count());
  set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
    if (request.headers.size() <= limits_.headerCount && HeaderBytes(request) <= limits_.headerBytes) {
      return HandlerResponse::Unhandled;
    }
    // The body is the owner's error handler's, in the words of the route's family.
    response.status = 431;
    response.set_header("Connection", "close");
    return HandlerResponse::Handled;
  });
}

void GuardedServer::WidenBacklog() {
  // The library listens with a backlog of five: a burst of clients would wait on SYN retries.
  if (svr_sock_ != INVALID_SOCKET) ::listen(svr_sock_, SOMAXCONN);
}

bool GuardedServer::process_and_close_socket(socket_t sock) {
  auto connection = std::make_shared<BufferedConnection>(sock, limits_);
  if (connection->ReadArrived() || GatheredRequest(*connection) == Gathered::Whole) Serve(connection);
  return true;
}

void GuardedServer::Serve(const std::shared_ptr<BufferedConnection>& connection) {
  while (is_running() && connection->requests < limits_.requestsPerConnection) {
    const Gathered gathered = GatheredRequest(*connection);
    if (gathered == Gathered::Overlong) return;
    if (gathered == Gathered::Partial) {
      parking_->Park(connection);
      return;
    }
    BufferedStream stream(*connection);
    bool closed = false;
    const bool last = connection->requests + 1 == limits_.requestsPerConnection;
    if (!process_request(stream, last, closed, [](httplib::Request&) {}) || closed) return;
    connection->Served(stream.consumed());
    if (!connection->ReadArrived() && GatheredRequest(*connection) != Gathered::Whole) return;
  }
}

}  // namespace backend
