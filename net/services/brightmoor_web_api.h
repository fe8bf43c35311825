#pragma once
// The advert-module configuration client: one signed POST per virtual id whose body travels as
// URL-safe Base64 of its DES ciphertext and whose reply is raw DES ciphertext.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/base/promise.h"
#include "framework/core/game_settings.h"
#include "net/core/device_facts.h"
#include "net/services/ad_module.h"
#include "net/services/common_response.h"
#include "net/services/des_json_web_api.h"

namespace NetLayer {

/// The answer for one virtual id: the server's error_code (-1 without a good reply) and, with
/// code 0, the modules.
struct AdModuleAnswer {
  int code = -1;
  std::optional<AdData> data;
};

/// The same with the data member as JSON text (empty when none was read).
struct AdModuleJsonAnswer {
  int code = -1;
  std::string json;
};

/// The advert-module configuration client (see the file's head).
class BrightmoorWebApi : public DesJsonWebApi {
 public:
  static constexpr const char* kPath = "/ISO1801101";

  /// On the row (endpoint row 6); in test mode the row's prefix becomes the settings' Brightmoor.
  explicit BrightmoorWebApi(std::shared_ptr<Network::Config::ServerPrefixCfg> row);
  BrightmoorWebApi(std::shared_ptr<Network::Config::ServerPrefixCfg> row, const GameSettings& settings,
                   std::shared_ptr<IDeviceFacts> facts);

  /// Always resolves; a reply that cannot be read answers (-1, nothing).
  engine::Promise<AdModuleAnswer> GetAdsModule(int virtualId);
  /// The same, with the modules as their JSON text.
  engine::Promise<AdModuleJsonAnswer> GetAdsModuleJson(int virtualId);

 private:
  engine::Promise<CommonResponse> Request(int virtualId);

  std::shared_ptr<IDeviceFacts> facts_;
};

}  // namespace NetLayer
