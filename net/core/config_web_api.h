#pragma once
// A web API whose endpoint, keys and secret come from one ServerPrefixCfg row. The row is the
// config manager's shared one, so changes made to it reach every API built on it.
#include <memory>
#include <optional>
#include <string>

#include "net/core/base_web_api.h"
#include "net/core/server_prefix_cfg.h"

namespace NetLayer {

/// A web API on one server row (see the file's head).
class ConfigWebApi : public BaseWebApi {
 public:
  /// A missing row gives empty values, so its calls fail as network errors.
  explicit ConfigWebApi(std::shared_ptr<Network::Config::ServerPrefixCfg> cfg);

  std::string Prefix() override;
  int CID() override;
  std::string ApiKey() override;
  /// The UTF-8 key form of the row's desKey, worked out on first use and kept.
  engine::Bytes DesKey() override;
  /// The row's apiSecret (not its signKey).
  std::string SignKey() override;
  /// The row's desKey text as it stands.
  std::string DesKeyStr();

 protected:
  std::optional<engine::Bytes> m_desKey;
  std::shared_ptr<Network::Config::ServerPrefixCfg> m_cfg;
};

}  // namespace NetLayer
