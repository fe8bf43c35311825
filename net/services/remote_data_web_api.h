#pragma once
// The remote-data server client: named configuration documents, signed in "X-Auth-Token", on the
// API's parallel hub with a long time-out.
#include <memory>
#include <optional>
#include <string>

#include "engine/base/bytes.h"
#include "engine/base/promise.h"
#include "framework/core/game_settings.h"
#include "net/core/config_web_api.h"
#include "net/services/remote_data_response.h"

namespace NetLayer {

/// A deciphered document: the text when ok, absent otherwise.
struct RemoteConfigText {
  bool ok = false;
  std::optional<std::string> text;
};

/// A document as received: the reply bytes, also when ok is false.
struct RemoteConfigBytes {
  bool ok = false;
  engine::Bytes data;
};

/// The remote-data server client (see the file's head).
class RemoteDataWebApi : public ConfigWebApi {
 public:
  static constexpr const char* kPathV4 = "/api/v4/configurations";
  static constexpr const char* kPathV5 = "/api/v5/configurations";
  static constexpr float kTimeOut = 120;

  /// On the row (endpoint row 3); in test mode the row's prefix becomes the settings' RemoteData.
  explicit RemoteDataWebApi(std::shared_ptr<Network::Config::ServerPrefixCfg> row);
  RemoteDataWebApi(std::shared_ptr<Network::Config::ServerPrefixCfg> row, const GameSettings& settings);

  std::string SignHeader() override { return "X-Auth-Token"; }
  float TimeOut() override { return kTimeOut; }

  /// The documents named (comma-separated), asked for enciphered and handed back deciphered.
  engine::Promise<RemoteConfigText> GetConfigV4(const std::string& configNames);
  /// One document as the server sent it.
  engine::Promise<RemoteConfigBytes> GetConfigV5(const std::string& configName);

  /// JSON headers, "X-Encrypt-Device", the base query, and a body object as its JSON text.
  void PrepareBuilder(RequestBuilder& builder) override;
  void HandleResp(const RequestBuilder& builder, const WebResponse& response, WebApiResult& result) override;
};

}  // namespace NetLayer
