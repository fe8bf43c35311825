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
    : ConfigWebApi(std::move(row)), facts_(std::move(facts)) {
  if (settings.EnableTestMode) m_cfg->SetPrefix(settings.Brightmoor);
}

engine::Bytes BrightmoorWebApi::DesKey() {
  if (!m_desKey) m_desKey = HttpUtils::getDESKeyToBytesLength(DesKeyStr());
  return *m_desKey;
}

void BrightmoorWebApi::AssembleKilnWebRequest(const WebRequest::Ptr& webRequest, bool retry) {
  if (!retry) {
    webRequest->request = std::make_shared<engine::WebRequest>(std::string(), webRequest->method);
    const std::string body = webRequest->BodyText();
    if (webRequest->method == "POST" && !body.empty()) {
      engine::Result<std::string> text = HttpUtils::UrlBase64EncodingWithDES(body, DesKey());
      if (text) {
        webRequest->request->SetUploadData(engine::ToBytes(*text));
      } else {
        engine::Log::Error("advert modules: body not sent: " + text.ErrorText());
      }
    }
  }
  // The template's rebuild step sets URL and headers and leaves the upload bytes alone.
  ConfigWebApi::AssembleKilnWebRequest(webRequest, true);
}

void BrightmoorWebApi::PrepareBuilder(RequestBuilder& builder) {
  builder.SetRequestHeader("Content-Type", "application/json");
  builder.SetRequestHeader("X-Crypto", "des");
  builder.SetQuery("api_key", ApiKey());
  AddConditions(builder);
  if (builder.Body().is_object()) builder.SetBody(engine::ToCompactJson(builder.Body()));
}

void BrightmoorWebApi::HandleResp(const RequestBuilder& /*builder*/, const WebResponse& response,
                                  WebApiResult& result) {
  auto* record = dynamic_cast<CommonResponse*>(&result);
  if (!record || response.action != RespAction::TRUE || !response.request || !response.request->request) return;
  const engine::WebRequest& http = *response.request->request;
  if (http.IsHttpError() || http.ResponseCode() != 200) return;
  engine::Result<std::string> plain = HttpUtils::DecryptString(http.Data(), DesKey());
  if (!plain) return;
  engine::Result<engine::Json> reply = engine::ParseJson(*plain);
  // A reply that is no object or carries no data is as unreadable as one that does not decrypt.
  if (!reply || !reply->is_object() || !reply->contains("data")) return;
  auto code = reply->find("error_code");
  if (code != reply->end() && !code->is_number_integer()) return;
  record->code = code == reply->end() ? 0 : code->get<int>();
  auto message = reply->find("error_message");
  if (message != reply->end() && message->is_string()) record->error_msg = message->get<std::string>();
  record->data = (*reply)["data"];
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
    if (reply.code != 0) return AdModuleAnswer{reply.code, std::nullopt};
    // Code 0 with a data member that holds no module record is answered as no good reply.
    if (!reply.data || !reply.data->is_object()) return AdModuleAnswer{};
    return AdModuleAnswer{0, engine::FromJson<AdData>(*reply.data)};
  });
}

engine::Promise<AdModuleJsonAnswer> BrightmoorWebApi::GetAdsModuleJson(int virtualId) {
  return Request(virtualId).Then([](const CommonResponse& reply) {
    return AdModuleJsonAnswer{reply.code, reply.data ? engine::ToCompactJson(*reply.data) : std::string()};
  });
}

}  // namespace NetLayer
