/*
 * Caps the transfers running at once by putting its own promise in front of the caller's and
 * freeing a slot when that promise resolves. HandleSend starts a request at once or appends it to
 * blocking; a coroutine on the HttpBehaviour host refills free slots at the end of a frame. Both
 * ways pass through CheckToSend, which holds inFlight to max_request.
 */
#include "net/core/multi_request_hub.h"

#include <algorithm>

#include "net/core/http_behaviour.h"

namespace NetLayer {

MultiRequestHub::MultiRequestHub(int maxRequest) : max_request(maxRequest) {}

void MultiRequestHub::HandleSend(const std::shared_ptr<BaseHttpClient>& client, const WebRequest::Ptr& request) {
  SendInternal(client, request);
}

void MultiRequestHub::SendInternal(const std::shared_ptr<BaseHttpClient>& client, const WebRequest::Ptr& request) {
  IdentityWebRequest entry{client, request, genId++};
  engine::Promise<WebResponse> caller = request->promise;
  request->promise = engine::Promise<WebResponse>();
  std::weak_ptr<MultiRequestHub*> alive = alive_;
  const int id = entry.id;
  request->promise.Then([alive, id, caller](const WebResponse& response) {
    // Equality is by id alone, so null pointers suffice here. The slot is freed before the caller
    // is resolved.
    if (auto hub = alive.lock()) (*hub)->inFlight.remove(IdentityWebRequest{nullptr, nullptr, id});
    caller.Resolve(response);
  });
  CheckStart();
  CheckToSend(std::move(entry));
}

void MultiRequestHub::CheckToSend(IdentityWebRequest entry) {
  if (inFlight.size() >= static_cast<size_t>(max_request)) {
    blocking.push_back(std::move(entry));
    return;
  }
  // Entered before the send, so a request that resolves within Request finds its entry to remove.
  inFlight.push_back(entry);
  entry.client->Request(entry.webRequest);
}

void MultiRequestHub::CheckStart() {
  // A runner ends with its host, and so do the transfers that host ran: they will never finish, so
  // their slots are freed, and a new host gets a new runner.
  if (runner_.IsValid() && !runner_.IsDone()) return;
  if (runner_.IsValid()) inFlight.clear();
  if (HttpBehaviour* host = HttpBehaviour::Instance()) runner_ = host->StartCoroutine(Runner(alive_));
}

engine::Routine MultiRequestHub::Runner(std::weak_ptr<MultiRequestHub*> alive) {
  for (;;) {
    auto hub = alive.lock();
    if (!hub) co_return;
    MultiRequestHub& self = **hub;
    const size_t used = self.inFlight.size();
    // The comparison keeps the unsigned subtraction from wrapping. With max_request 4, 3 in flight
    // and 5 queued, one starts.
    const size_t free = used < static_cast<size_t>(self.max_request) ? self.max_request - used : 0;
    for (size_t n = std::min(free, self.blocking.size()); n > 0; --n) {
      IdentityWebRequest entry = std::move(self.blocking.front());
      self.blocking.pop_front();
      self.CheckToSend(std::move(entry));
    }
    // Held across the wait, this reference would keep alive_ from expiring, and the next pass
    // would use a destroyed hub.
    hub.reset();
    co_await engine::WaitForEndOfFrame();
  }
}

}  // namespace NetLayer
