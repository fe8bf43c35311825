#pragma once
// The time server client: a plain GET of one path on the one-at-a-time hub, without base query,
// timestamp, signature or body, answering the server's time with a success flag.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/base/promise.h"
#include "framework/core/game_settings.h"
#include "framework/core/time_util.h"
#include "net/core/config_web_api.h"
#include "net/services/network_time_response.h"

namespace NetLayer {

/// The answer to callers: on success the server's time, on failure the device's local time now.
struct NetworkTime {
  bool ok = false;
  DateTime time;
};

/// The network-time client.
class NetworkTimeWebApi : public ConfigWebApi {
 public:
  static constexpr const char* kPath = "/adv_time/time/getCurrentTime";

  /// The earliest time a server may answer: a day before the day this client was built.
  static std::int64_t EarliestPlausibleTime();
  /// The latest: a century after that day.
  static std::int64_t LatestPlausibleTime();

  /// "currentTime" of a reply text, a JSON integer of milliseconds since 1970 UTC within the
  /// plausible window; none for anything else.
  static std::optional<std::int64_t> ReadCurrentTime(std::string_view text);

  /// On the row (endpoint row 1); in test mode the row's prefix becomes the settings' NetworkTime.
  explicit NetworkTimeWebApi(std::shared_ptr<Network::Config::ServerPrefixCfg> row);
  NetworkTimeWebApi(std::shared_ptr<Network::Config::ServerPrefixCfg> row, const GameSettings& settings);

  /// The server's instant in UTC. Resolves for every outcome the pipeline reports, a reply that
  /// cannot be read or names a time outside the plausible window included (as a failure).
  engine::Promise<NetworkTime> GetUtcTime(bool bIndicator, int timeout, bool bInterrupt);
  /// The server's instant on the device's local wall clock.
  engine::Promise<NetworkTime> GetLocalTime(bool bIndicator, int timeout, bool bInterrupt);

  /// No timestamp query and no signature, retries included.
  void OnRequestSend(const WebRequest::Ptr& request, std::int64_t timestamp) override;
  /// No base query.
  void PrepareBuilder(RequestBuilder& builder) override;
  void HandleResp(const RequestBuilder& builder, const WebResponse& response, WebApiResult& result) override;
};

}  // namespace NetLayer
