/*
 * Answers the base API's calls for endpoint, keys and secret by reading the shared row afresh each
 * time, so an edited row shows at the next call; only the DES key bytes are kept.
 */
#include "net/core/config_web_api.h"

#include <utility>

namespace NetLayer {

ConfigWebApi::ConfigWebApi(std::shared_ptr<Network::Config::ServerPrefixCfg> cfg)
    : m_cfg(cfg ? std::move(cfg) : std::make_shared<Network::Config::ServerPrefixCfg>()) {}

std::string ConfigWebApi::Prefix() { return m_cfg->prefix; }

int ConfigWebApi::CID() { return m_cfg->cid; }

std::string ConfigWebApi::ApiKey() { return m_cfg->apiKey; }

engine::Bytes ConfigWebApi::DesKey() {
  if (!m_desKey) m_desKey = HttpUtils::getDESKeyToBytes(m_cfg->desKey);
  return *m_desKey;
}

std::string ConfigWebApi::SignKey() { return m_cfg->apiSecret; }

std::string ConfigWebApi::DesKeyStr() { return m_cfg->desKey; }

}  // namespace NetLayer
