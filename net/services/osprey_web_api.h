#pragma once
// The analytics backend client: posts a batch of records as one JSON array, DES-enciphered as URL-safe
// text when the row has a DES key, to a URL that carries the API key, secret and send time.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/promise.h"
#include "framework/core/game_settings.h"
#include "net/core/config_web_api.h"
#include "net/core/osprey_data.h"
#include "net/services/osprey_response.h"

namespace NetLayer {

/// The analytics service client (see the file's head).
class OspreyWebApi : public ConfigWebApi {
 public:
  static constexpr const char* kEncipheredPath = "/e";
  static constexpr const char* kPlainPath = "/s";

  /// On the row (endpoint row 5); in test mode the row takes the settings' Osprey block.
  explicit OspreyWebApi(std::shared_ptr<Network::Config::ServerPrefixCfg> row);
  OspreyWebApi(std::shared_ptr<Network::Config::ServerPrefixCfg> row, const GameSettings& settings);

  /// True exactly when the backend answered "SUCCESS"; every other outcome resolves false.
  engine::Promise<bool> Upload(const std::vector<OspreyData>& datas);

  /// The body as URL-safe DES text with a DES key, else the JSON text itself.
  void AssembleKilnWebRequest(const WebRequest::Ptr& webRequest, bool retry) override;
  /// The URL becomes "{url}/{apiKey}/{apiSecret}/{timestamp}"; no query, no signature.
  void OnRequestSend(const WebRequest::Ptr& request, std::int64_t timestamp) override;
  /// The JSON content type and the body as JSON text; no base query.
  void PrepareBuilder(RequestBuilder& builder) override;
  void HandleResp(const RequestBuilder& builder, const WebResponse& response, WebApiResult& result) override;
};

}  // namespace NetLayer
