#include "backend/src/guarded_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace backend {
namespace {

using Clock = std::chrono::steady_clock;

bool WaitFor(socket_t sock, short events, std::chrono::milliseconds timeout) {
  if (timeout.count() <= 0) return false;
  pollfd watched{sock, events, 0};
  int ready = 0;
  do {
    ready = ::poll(&watched, 1, static_cast<int>(timeout.count()));
  } while (ready < 0 && errno == EINTR);
  return ready > 0;
}

void AddressOf(socket_t sock, bool peer, std::string& ip, int& port) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  const int got = peer ? ::getpeername(sock, reinterpret_cast<sockaddr*>(&address), &length)
                       : ::getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length);
  if (got != 0) return;
  std::array<char, INET6_ADDRSTRLEN> text{};
  if (address.ss_family == AF_INET) {
    const auto* v4 = reinterpret_cast<const sockaddr_in*>(&address);
    ::inet_ntop(AF_INET, &v4->sin_addr, text.data(), text.size());
    port = ntohs(v4->sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&address);
    ::inet_ntop(AF_INET6, &v6->sin6_addr, text.data(), text.size());
    port = ntohs(v6->sin6_port);
  }
  ip = text.data();
}

// One connection's bytes, buffered, with the deadline and byte budget of the request being read.
class GuardedStream : public httplib::Stream {
 public:
  GuardedStream(socket_t sock, const ConnectionLimits& limits) : sock_(sock), limits_(limits) {}

  // Waits for the next request; false when the connection stays idle, closes or fails.
  bool NextRequest() {
    if (start_ == end_ && !Fill(Clock::now() + limits_.idle)) return false;
    deadline_ = Clock::now() + limits_.request;
    budget_ = limits_.headerBytes + limits_.bodyBytes;
    return true;
  }

  bool is_readable() const override { return start_ < end_ || WaitFor(sock_, POLLIN, Remaining()); }
  bool is_writable() const override { return WaitFor(sock_, POLLOUT, limits_.write); }

  ssize_t read(char* ptr, size_t size) override {
    if (start_ == end_ && !Fill(deadline_)) return -1;
    const size_t n = std::min({size, end_ - start_, budget_});
    if (n == 0) return -1;
    std::memcpy(ptr, buffer_.data() + start_, n);
    start_ += n;
    budget_ -= n;
    return static_cast<ssize_t>(n);
  }

  ssize_t write(const char* ptr, size_t size) override {
    if (!is_writable()) return -1;
    ssize_t sent = 0;
    do {
      sent = ::send(sock_, ptr, size, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    return sent;
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override { AddressOf(sock_, true, ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { AddressOf(sock_, false, ip, port); }
  socket_t socket() const override { return sock_; }

 private:
  std::chrono::milliseconds Remaining() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
  }

  bool Fill(Clock::time_point until) {
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
    if (!WaitFor(sock_, POLLIN, wait)) return false;
    ssize_t got = 0;
    do {
      got = ::recv(sock_, buffer_.data(), buffer_.size(), 0);
    } while (got < 0 && errno == EINTR);
    if (got <= 0) return false;
    start_ = 0;
    end_ = static_cast<size_t>(got);
    return true;
  }

  socket_t sock_;
  const ConnectionLimits& limits_;
  std::array<char, 4096> buffer_{};
  size_t start_ = 0;
  size_t end_ = 0;
  Clock::time_point deadline_ = Clock::now();
  size_t budget_ = 0;
};

size_t HeaderBytes(const httplib::Request& request) {
  size_t bytes = request.method.size() + request.target.size() + request.version.size();
  for (const auto& [name, value] : request.headers) bytes += name.size() + value.size() + 4;
  return bytes;
}

}  // namespace

GuardedServer::GuardedServer(ConnectionLimits limits) : limits_(limits) {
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
  GuardedStream stream(sock, limits_);
  bool closed = false;
  for (size_t served = 0; !closed && is_running() && served < limits_.requestsPerConnection; ++served) {
    if (!stream.NextRequest()) break;
    const bool last = served + 1 == limits_.requestsPerConnection;
    if (!process_request(stream, last, closed, [](httplib::Request&) {})) break;
  }
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
  return true;
}

}  // namespace backend
