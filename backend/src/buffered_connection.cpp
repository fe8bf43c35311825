#include "backend/src/buffered_connection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <string_view>

namespace backend {
namespace {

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

std::chrono::milliseconds Until(SteadyClock::time_point deadline) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
}

size_t RequestBudget(const ConnectionLimits& limits) { return limits.headerBytes + limits.bodyBytes; }

bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The value of a header in a request head; empty when absent.
std::string_view HeaderValue(std::string_view head, std::string_view name) {
  size_t line = head.find("\r\n");
  while (line != std::string_view::npos && line + 2 < head.size()) {
    const size_t start = line + 2;
    const size_t end = head.find("\r\n", start);
    const std::string_view field = head.substr(start, end == std::string_view::npos ? end : end - start);
    const size_t colon = field.find(':');
    if (colon != std::string_view::npos && SameLetters(field.substr(0, colon), name)) {
      std::string_view value = field.substr(colon + 1);
      while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
      while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
      return value;
    }
    line = end;
  }
  return {};
}

}  // namespace

bool WaitFor(socket_t socket, short events, std::chrono::milliseconds timeout) {
  if (timeout.count() <= 0) return false;
  pollfd watched{socket, events, 0};
  int ready = 0;
  do {
    ready = ::poll(&watched, 1, static_cast<int>(timeout.count()));
  } while (ready < 0 && errno == EINTR);
  return ready > 0;
}

BufferedConnection::BufferedConnection(socket_t sock, const ConnectionLimits& connectionLimits)
    : socket(sock), limits(connectionLimits), deadline(SteadyClock::now() + connectionLimits.idle) {}

BufferedConnection::~BufferedConnection() {
  ::shutdown(socket, SHUT_RDWR);
  ::close(socket);
}

bool BufferedConnection::ReadArrived() {
  std::array<char, 4096> chunk;
  while (buffer.size() < RequestBudget(limits)) {
    const size_t room = std::min(chunk.size(), RequestBudget(limits) - buffer.size());
    const ssize_t got = ::recv(socket, chunk.data(), room, MSG_DONTWAIT);
    if (got > 0) {
      if (buffer.empty()) deadline = SteadyClock::now() + limits.request;
      buffer.append(chunk.data(), static_cast<size_t>(got));
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
  }
  return true;
}

void BufferedConnection::Served(size_t consumed) {
  buffer.erase(0, std::min(consumed, buffer.size()));
  ++requests;
  deadline = SteadyClock::now() + (buffer.empty() ? limits.idle : limits.request);
}

Gathered GatheredRequest(const BufferedConnection& connection) {
  const std::string_view bytes = connection.buffer;
  const size_t headEnd = bytes.find("\r\n\r\n");
  if (headEnd == std::string_view::npos) {
    return bytes.size() >= RequestBudget(connection.limits) ? Gathered::Overlong : Gathered::Partial;
  }
  // A head past its budget is the library's to refuse.
  if (headEnd + 4 > connection.limits.headerBytes) return Gathered::Whole;
  const std::string_view head = bytes.substr(0, headEnd + 2);
  // A chunked body, or one the client sends only once told to go on: a worker reads it, within the
  // request's deadline.
  if (!HeaderValue(head, "Transfer-Encoding").empty() || !HeaderValue(head, "Expect").empty()) return Gathered::Whole;
  const std::string_view length = HeaderValue(head, "Content-Length");
  if (length.empty() || length.size() > 12 || length.find_first_not_of("0123456789") != std::string_view::npos) {
    // The library refuses what it cannot read; it needs nothing more for that.
    return Gathered::Whole;
  }
  const size_t bodyBytes = std::stoull(std::string(length));
  if (bodyBytes > connection.limits.bodyBytes) return Gathered::Whole;
  if (bytes.size() >= headEnd + 4 + bodyBytes) return Gathered::Whole;
  return bytes.size() >= RequestBudget(connection.limits) ? Gathered::Overlong : Gathered::Partial;
}

BufferedStream::BufferedStream(BufferedConnection& connection)
    : connection_(connection), deadline_(SteadyClock::now() + connection.limits.request),
      budget_(RequestBudget(connection.limits)) {}

bool BufferedStream::is_readable() const {
  return consumed_ < connection_.buffer.size() || WaitFor(connection_.socket, POLLIN, Until(deadline_));
}

bool BufferedStream::is_writable() const { return WaitFor(connection_.socket, POLLOUT, connection_.limits.write); }

ssize_t BufferedStream::read(char* ptr, size_t size) {
  size = std::min(size, budget_);
  if (size == 0) return -1;
  const std::string& buffer = connection_.buffer;
  if (consumed_ < buffer.size()) {
    const size_t n = std::min(size, buffer.size() - consumed_);
    std::memcpy(ptr, buffer.data() + consumed_, n);
    consumed_ += n;
    budget_ -= n;
    return static_cast<ssize_t>(n);
  }
  // Past the buffer (a chunked or over-long body): straight from the socket, within the deadline.
  if (!WaitFor(connection_.socket, POLLIN, Until(deadline_))) return -1;
  ssize_t got = 0;
  do {
    got = ::recv(connection_.socket, ptr, size, 0);
  } while (got < 0 && errno == EINTR);
  if (got <= 0) return -1;
  budget_ -= static_cast<size_t>(got);
  return got;
}

ssize_t BufferedStream::write(const char* ptr, size_t size) {
  if (!is_writable()) return -1;
  ssize_t sent = 0;
  do {
    sent = ::send(connection_.socket, ptr, size, MSG_NOSIGNAL);
  } while (sent < 0 && errno == EINTR);
  return sent;
}

void BufferedStream::get_remote_ip_and_port(std::string& ip, int& port) const {
  AddressOf(connection_.socket, true, ip, port);
}

void BufferedStream::get_local_ip_and_port(std::string& ip, int& port) const {
  AddressOf(connection_.socket, false, ip, port);
}

}  // namespace backend
