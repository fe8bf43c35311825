#include "backend/src/connection_parking.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace backend {
namespace {

// The longest the watcher sleeps, so deadlines are kept to within this much.
constexpr std::chrono::milliseconds kLongestWait{50};

}  // namespace

ConnectionParking::ConnectionParking(size_t workers, Serve serve) : workers_(workers), serve_(std::move(serve)) {
  if (::pipe2(wake_, O_NONBLOCK | O_CLOEXEC) != 0) wake_[0] = wake_[1] = -1;
  watcher_ = std::thread([this] { Watch(); });
}

ConnectionParking::~ConnectionParking() {
  shutdown();
  for (int end : wake_) {
    if (end >= 0) ::close(end);
  }
}

void ConnectionParking::enqueue(std::function<void()> work) { workers_.enqueue(std::move(work)); }

void ConnectionParking::shutdown() {
  {
    std::lock_guard<std::mutex> guard(lock_);
    if (stopping_) return;
    stopping_ = true;
  }
  const char byte = 0;
  (void)!::write(wake_[1], &byte, 1);
  if (watcher_.joinable()) watcher_.join();
  workers_.shutdown();
}

void ConnectionParking::Park(std::shared_ptr<BufferedConnection> connection) {
  {
    std::lock_guard<std::mutex> guard(lock_);
    if (stopping_) return;  // dropping it closes it
    arriving_.push_back(std::move(connection));
  }
  const char byte = 0;
  (void)!::write(wake_[1], &byte, 1);
}

void ConnectionParking::Watch() {
  std::vector<std::shared_ptr<BufferedConnection>> parked;
  std::vector<pollfd> watched;
  for (;;) {
    {
      std::lock_guard<std::mutex> guard(lock_);
      if (stopping_) return;  // the parked connections close as they go
      for (auto& connection : arriving_) parked.push_back(std::move(connection));
      arriving_.clear();
    }
    auto now = SteadyClock::now();
    SteadyClock::time_point wakeBy = now + kLongestWait;
    watched.assign(1, pollfd{wake_[0], POLLIN, 0});
    for (const auto& connection : parked) {
      watched.push_back(pollfd{connection->socket, POLLIN, 0});
      wakeBy = std::min(wakeBy, connection->deadline);
    }
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(wakeBy - now);
    int ready = ::poll(watched.data(), watched.size(), static_cast<int>(std::max<std::int64_t>(wait.count(), 0)));
    if (ready < 0 && errno != EINTR) ready = 0;
    if (watched[0].revents != 0) {
      char drained[64];
      while (::read(wake_[0], drained, sizeof drained) > 0) {
      }
    }
    now = SteadyClock::now();
    std::vector<std::shared_ptr<BufferedConnection>> still;
    still.reserve(parked.size());
    for (size_t i = 0; i < parked.size(); ++i) {
      std::shared_ptr<BufferedConnection>& connection = parked[i];
      if (watched[i + 1].revents == 0) {
        if (connection->deadline > now) still.push_back(std::move(connection));
        continue;  // past its deadline, it closes here
      }
      const bool open = connection->ReadArrived();
      const Gathered gathered = GatheredRequest(*connection);
      if (gathered == Gathered::Whole) {
        workers_.enqueue([this, whole = std::move(connection)] { serve_(whole); });
      } else if (open && gathered == Gathered::Partial && connection->deadline > now) {
        still.push_back(std::move(connection));
      }
    }
    parked.swap(still);
  }
}

}  // namespace backend
