#pragma once
// One request on its way through the pipeline: the engine HTTP request now in use (replaced on a
// retry), the promise its outcome resolves, and what the web API needs to rebuild and re-sign it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/json.h"
#include "engine/base/promise.h"
#include "engine/io/web_request.h"
#include "net/core/ordered_text_map.h"
#include "net/core/web_response.h"

namespace NetLayer {

class IHttpClientHandler;

/// The per-request flags of the hubs and the retry flow; bSync is set by the one-at-a-time hub only.
struct FlowContext {
  /// The flags as `RequestBuilder` sets them (SetIndicator, SetSync, SetInterrupt, ...).
  bool bIndicator = false;
  bool bSync = false;
  bool bInterrupt = false;
  bool allowExit = false;
  bool bSyncCancelable = false;
};

/// One call on its way through a hub: the engine request, its promise and the flags.
class WebRequest {
 public:
  using Ptr = std::shared_ptr<WebRequest>;

  /// The engine HTTP request of the current send.
  std::shared_ptr<engine::WebRequest> request;
  /// Resolved with the outcome; the hubs put their own in front of the caller's.
  engine::Promise<WebResponse> promise;
  /// Seconds; 0 or less means no time-out.
  float timeout = 0;
  /// Who hears of time-outs and network errors; the client's default handler when unset.
  IHttpClientHandler* handler = nullptr;
  /// Prefix, path and query, without the timestamp an API adds at each send.
  std::string url;
  std::string method;
  /// The body as the API left it: a JSON text (a string node) is what gets sent.
  engine::Json body;
  OrderedTextMap headers;
  /// The flags; see GetFlowContext.
  std::optional<FlowContext> m_flowContext;
  /// Builds (retry false) or rebuilds (retry true) the engine request.
  std::function<void(const Ptr&, bool retry)> AssembleKilnWebRequest;
  /// Runs just before each transfer with the send's timestamp (ms since 1970 UTC).
  std::function<void(const Ptr&, std::int64_t timestamp)> onReqSend;

  /// The flags, made empty on first use when none were set.
  FlowContext& GetFlowContext() {
    if (!m_flowContext) m_flowContext.emplace();
    return *m_flowContext;
  }

  /// The body when it is a non-empty JSON text, else empty.
  std::string BodyText() const {
    return body.is_string() ? body.get<std::string>() : std::string();
  }
};

/// Resolves the request's current promise with the action. The request takes a fresh promise in
/// its place, so a resolved outcome never keeps its own request alive.
inline void CompleteRequest(const WebRequest::Ptr& request, int action) {
  engine::Promise<WebResponse> settled = std::exchange(request->promise, engine::Promise<WebResponse>());
  settled.Resolve(WebResponse(request, action));
}

}  // namespace NetLayer
