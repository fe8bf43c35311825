#pragma once
// One client connection with the bytes it has sent so far. Its next request is gathered without a
// worker (reading only what has arrived), and a worker then reads it from the buffer.
#include <httplib.h>

#include <chrono>
#include <string>

#include "backend/src/backend_config.h"

namespace backend {

using SteadyClock = std::chrono::steady_clock;

struct BufferedConnection {
  explicit BufferedConnection(socket_t socket, const ConnectionLimits& limits);
  ~BufferedConnection();
  BufferedConnection(const BufferedConnection&) = delete;
  BufferedConnection& operator=(const BufferedConnection&) = delete;

  /// Reads what has arrived without waiting, up to one request's byte budget in the buffer; false
  /// once the peer has closed or failed. The first byte of a request starts its deadline.
  bool ReadArrived();
  /// Forgets the bytes of the request just served; the connection then waits for its next one.
  void Served(size_t consumed);

  socket_t socket;
  const ConnectionLimits& limits;
  std::string buffer;
  /// When the connection is given up: the idle limit after the last request, the request limit
  /// from the first byte of the next one.
  SteadyClock::time_point deadline;
  size_t requests = 0;
};

/// What the buffered bytes of a connection's next request amount to.
enum class Gathered {
  /// More bytes must come before a worker takes it.
  Partial,
  /// The head and the body its length names are in (or a head a worker goes on from alone: a
  /// chunked, awaited or over-long body).
  Whole,
  /// Bytes past the budget without the end of a head: the connection is cut.
  Overlong,
};

/// How far the buffered bytes make up the next request.
Gathered GatheredRequest(const BufferedConnection& connection);

/// The connection as the server library reads a request from it: the buffered bytes first, then
/// the socket until the request's deadline, within its byte budget.
class BufferedStream : public httplib::Stream {
 public:
  explicit BufferedStream(BufferedConnection& connection);

  bool is_readable() const override;
  bool is_writable() const override;
  ssize_t read(char* ptr, size_t size) override;
  ssize_t write(const char* ptr, size_t size) override;
  void get_remote_ip_and_port(std::string& ip, int& port) const override;
  void get_local_ip_and_port(std::string& ip, int& port) const override;
  socket_t socket() const override { return connection_.socket; }
  /// Bytes of the buffer the request has taken.
  size_t consumed() const { return consumed_; }

 private:
  BufferedConnection& connection_;
  SteadyClock::time_point deadline_;
  size_t consumed_ = 0;
  size_t budget_;
};

/// Waits until the socket is ready for `events` or `timeout` has passed.
bool WaitFor(socket_t socket, short events, std::chrono::milliseconds timeout);

}  // namespace backend
