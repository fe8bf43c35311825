#pragma once
// A web API's parallel hub: at most max_request requests in flight, the rest queued first in,
// first out. A request starts within the call while a slot is free; queued ones start at the end
// of a frame in which slots are free.
#include <deque>
#include <list>
#include <memory>

#include "engine/core/routine.h"
#include "net/core/base_http_client.h"
#include "net/core/web_request.h"

namespace NetLayer {

/// A request with its client and an id unique within its hub; entries are equal by id.
struct IdentityWebRequest {
  std::shared_ptr<BaseHttpClient> client;
  WebRequest::Ptr webRequest;
  int id = 0;
  bool operator==(const IdentityWebRequest& other) const { return id == other.id; }
};

class MultiRequestHub {
 public:
  explicit MultiRequestHub(int maxRequest);
  virtual ~MultiRequestHub() = default;
  MultiRequestHub(const MultiRequestHub&) = delete;
  MultiRequestHub& operator=(const MultiRequestHub&) = delete;

  /// Sends the request now when a slot is free, else queues it. The caller's promise (the
  /// request's current one) resolves once the request has left the hub.
  void HandleSend(const std::shared_ptr<BaseHttpClient>& client, const WebRequest::Ptr& request);

  size_t InFlightCount() const { return inFlight.size(); }
  size_t QueuedCount() const { return blocking.size(); }

 protected:
  void SendInternal(const std::shared_ptr<BaseHttpClient>& client, const WebRequest::Ptr& request);

 private:
  void CheckToSend(IdentityWebRequest entry);
  void CheckStart();
  static engine::Routine Runner(std::weak_ptr<MultiRequestHub*> alive);

  int max_request;
  int genId = 0;
  engine::RoutineHandle runner_;
  std::list<IdentityWebRequest> inFlight;
  std::deque<IdentityWebRequest> blocking;
  // Continuations and the runner reach the hub through this; they find it expired once it is gone.
  std::shared_ptr<MultiRequestHub*> alive_ = std::make_shared<MultiRequestHub*>(this);
};

}  // namespace NetLayer
