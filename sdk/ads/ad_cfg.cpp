/*
 * Looks up the built-in module list for an advert kind and parses its JSON text; a missing row
 * gives none silently, while unreadable text also logs an error.
 */
#include "sdk/ads/ad_cfg.h"

#include "engine/base/log.h"
#include "framework/core/config_mgr.h"

namespace KilnSDK::Ad {

std::optional<NetLayer::AdData> AdDataCfg::LocalAdData(int kind) {
  std::shared_ptr<AdDataCfg> row = ConfigMgr::Instance().GetConfig<AdDataCfg>(kind);
  if (!row) return std::nullopt;
  engine::Result<NetLayer::AdData> data = engine::FromJsonText<NetLayer::AdData>(row->Data());
  if (!data) {
    engine::Log::Error("AdDataCfg: row " + std::to_string(kind) + " holds no module list: " + data.ErrorText());
    return std::nullopt;
  }
  return std::move(*data);
}

}  // namespace KilnSDK::Ad
