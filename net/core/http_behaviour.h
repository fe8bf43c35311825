#pragma once
// The host of every per-frame routine of the web layer (transfers' time-outs, both hubs' runners)
// and owner of the engine HTTP client, which it steps once a frame after LateUpdate. Its object
// "HttpClientLayer" is made with the first request and kept across scene loads.
#include <memory>

#include "engine/core/component.h"
#include "engine/io/http_client.h"

namespace NetLayer {

/// The web layer's routine host and HTTP client owner (see the file's head).
class HttpBehaviour : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "HttpClientLayer";

  /// The host, made on first use; none while no engine runs.
  static HttpBehaviour* Instance();

  engine::HttpClient& Client() { return *client_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<engine::HttpClient> client_ = std::make_unique<engine::HttpClient>();
  int stepHook_ = 0;
};

}  // namespace NetLayer
