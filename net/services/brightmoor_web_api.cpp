/*
 * Asks the server for the modules of one virtual id: Request posts the device record and the id as
 * JSON, and each public call puts its own reading of the CommonResponse on the promise. The base
 * class enciphers the body and fills in the reply. An unread reply keeps the default code -1, so
 * it takes the same path as a server error.
 */
#include "net/services/brightmoor_web_api.h"

#include "engine/base/json.h"
#include "engine/base/log.h"
#include "framework/core/common_prefs_mgr.h"
#include "framework/core/time_mgr.h"
#include "net/services/ad_device_record.h"

namespace NetLayer {

BrightmoorWebApi::BrightmoorWebApi(std::shared_ptr<Network::Config::ServerPrefixCfg> row)
    : BrightmoorWebApi(std::move(row), GameSettings::Get(), std::make_shared<PlatformDeviceFacts>()) {}

BrightmoorWebApi::BrightmoorWebApi(std::shared_ptr<Network::Config::ServerPrefixCfg> row,
                                   const GameSettings& settings, std::shared_ptr<IDeviceFacts> facts)
    : DesJsonWebApi(std::move(row)), facts_(std::move(facts)) {
  if (settings.EnableTestMode) m_cfg->SetPrefix(settings.Brightmoor);
}

engine::Promise<CommonResponse> BrightmoorWebApi::Request(int virtualId) {
  const AdDeviceRecord device = BuildAdDeviceRecord(*facts_, CID(), TimeMgr::Instance().NowTime().millis,
                                                    CommonPrefsMgr::Instance().FirstRunLocalTimestamp());
  engine::Json body = engine::Json::object();
  body["device"] = engine::ToJson(device);
  body["virtual_id"] = virtualId;
  RequestBuilder builder = RequestBuilder::Create(kPath, "POST");
  builder.SetBody(std::move(body));
  return Send<CommonResponse>(std::move(builder));
}

engine::Promise<AdModuleAnswer> BrightmoorWebApi::GetAdsModule(int virtualId) {
  return Request(virtualId).Then([](const CommonResponse& reply) {
    // A nonzero code is handed on without looking at data, so an error reply that carries an
    // object still yields no modules.
    if (reply.code != 0) return AdModuleAnswer{reply.code, std::nullopt};
    // Code 0 with a data member that holds no module record is answered as no good reply.
    if (!reply.data || !reply.data->is_object()) return AdModuleAnswer{};
    return AdModuleAnswer{0, engine::FromJson<AdData>(*reply.data)};
  });
}

engine::Promise<AdModuleJsonAnswer> BrightmoorWebApi::GetAdsModuleJson(int virtualId) {
  return Request(virtualId).Then([](const CommonResponse& reply) {
    // Code and data are passed on unjudged: for code 0 with data [] this answers (0, "[]"), where
    // GetAdsModule answers (-1, nothing).
    return AdModuleJsonAnswer{reply.code, reply.data ? engine::ToCompactJson(*reply.data) : std::string()};
  });
}

}  // namespace NetLayer
