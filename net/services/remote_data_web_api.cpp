/*
 * Asks the remote-data server for configuration documents and turns each reply into a small
 * result. A Get call builds its request and hands it to Send, PrepareBuilder completes the
 * headers, query and body, and HandleResp fills the RemoteDataResponse that the call's
 * continuation reads. The "X-Encrypt-Body" request header ties both ends together: GetConfigV4
 * sets it, and HandleResp looks for it to decide whether to decipher.
 */
#include "net/services/remote_data_web_api.h"

#include <utility>

namespace NetLayer {

RemoteDataWebApi::RemoteDataWebApi(std::shared_ptr<Network::Config::ServerPrefixCfg> row)
    : RemoteDataWebApi(std::move(row), GameSettings::Get()) {}

RemoteDataWebApi::RemoteDataWebApi(std::shared_ptr<Network::Config::ServerPrefixCfg> row,
                                   const GameSettings& settings)
    : ConfigWebApi(std::move(row)) {
  if (settings.EnableTestMode) m_cfg->SetPrefix(settings.RemoteData);
}

void RemoteDataWebApi::PrepareBuilder(RequestBuilder& builder) {
  builder.SetRequestHeader("Content-Type", "application/json");
  builder.SetRequestHeader("X-Encrypt-Device", "1");
  AddBaseQuery(builder, "app_key");
  // Only an object is turned into text; a body that is already a string stays as it is, so it is
  // not quoted a second time.
  if (builder.Body().is_object()) builder.SetBody(engine::ToCompactJson(builder.Body()));
}

void RemoteDataWebApi::HandleResp(const RequestBuilder& builder, const WebResponse& response, WebApiResult& result) {
  auto* record = dynamic_cast<RemoteDataResponse*>(&result);
  if (!record || response.action != RespAction::TRUE || !response.request || !response.request->request) return;
  const engine::WebRequest& http = *response.request->request;
  if (http.IsHttpError() || http.ResponseCode() != 200) return;
  const std::string* encrypted = builder.Headers().Find("X-Encrypt-Body");
  if (encrypted && !encrypted->empty()) {
    // A reply that does not decipher is a failure like a bad status, not a success without text.
    engine::Result<std::string> plain = HttpUtils::DecryptString(http.Data(), DesKey());
    if (!plain) return;
    record->data = std::move(plain).Value();
  } else {
    record->data = std::string(http.Text());
  }
  // Set last, so each early return above leaves the record marked as failed and without text.
  record->bOK = true;
}

engine::Promise<RemoteConfigText> RemoteDataWebApi::GetConfigV4(const std::string& configNames) {
  RequestBuilder builder = RequestBuilder::Create(kPathV4, "GET");
  builder.SetQuery("config_names", configNames).SetRequestHeader("X-Encrypt-Body", "1");
  return Send<RemoteDataResponse>(std::move(builder)).Then([](const RemoteDataResponse& reply) {
    return reply.bOK ? RemoteConfigText{true, reply.data} : RemoteConfigText{};
  });
}

engine::Promise<RemoteConfigBytes> RemoteDataWebApi::GetConfigV5(const std::string& configName) {
  RequestBuilder builder = RequestBuilder::Create(kPathV5, "GET");
  builder.SetQuery("config_name", configName);
  return Send<RemoteDataResponse>(std::move(builder)).Then([](const RemoteDataResponse& reply) {
    const WebRequest::Ptr& sent = reply.srcResponse.request;
    // Taken from the transfer itself rather than from reply.data, which stays empty on failure; a
    // 404 thus still hands back its body with ok false.
    engine::Bytes raw = sent && sent->request ? sent->request->Data() : engine::Bytes{};
    return RemoteConfigBytes{reply.bOK, std::move(raw)};
  });
}

}  // namespace NetLayer
