/*
 * Posts a batch of analytics records and reduces the outcome to a bool. Upload picks the path and
 * starts the request; PrepareBuilder turns the records into text, AssembleKilnWebRequest makes
 * that text the upload data, OnRequestSend extends the URL, and HandleResp fills the record that
 * Upload's continuation judges. Whether the row has a DES key decides both path and body form, so
 * those two tests must stay in agreement.
 */
#include "net/services/osprey_web_api.h"

#include <utility>

#include "engine/base/format.h"
#include "engine/base/json.h"
#include "engine/base/log.h"

namespace NetLayer {
namespace {

// A backend that takes the request and never answers must not hold the queue for good; a batch
// of fifty records crosses any working link in a fraction of this.
constexpr float kUploadTimeOutSeconds = 30;

}  // namespace

OspreyWebApi::OspreyWebApi(std::shared_ptr<Network::Config::ServerPrefixCfg> row)
    : OspreyWebApi(std::move(row), GameSettings::Get()) {}

OspreyWebApi::OspreyWebApi(std::shared_ptr<Network::Config::ServerPrefixCfg> row, const GameSettings& settings)
    : ConfigWebApi(std::move(row)) {
  if (settings.EnableTestMode) {
    const OspreyConfig& test = settings.Osprey;
    // Prefix, API key, secret and DES key are replaced together, which keeps a test request from
    // mixing them with the row's own values.
    m_cfg->SetPrefix(test.prefix).SetApiKey(test.apiKey).SetApiSecret(test.apiSecret).SetDesKey(test.desKey);
  }
}

engine::Promise<bool> OspreyWebApi::Upload(const std::vector<OspreyData>& datas) {
  RequestBuilder builder = RequestBuilder::Create(DesKeyStr().empty() ? kPlainPath : kEncipheredPath, "POST");
  builder.SetBody(engine::ToJson(datas)).SetSync(false).SetIndicator(false).SetInterrupt(false);
  builder.SetTimeOut(kUploadTimeOutSeconds);
  return Send<OspreyResponse>(std::move(builder)).Then([](const OspreyResponse& reply) {
    // A reply that could not be read leaves result empty, so it counts as not sent and the
    // uploader keeps the batch.
    return reply.result == "SUCCESS";
  });
}

void OspreyWebApi::PrepareBuilder(RequestBuilder& builder) {
  builder.SetRequestHeader("Content-Type", "application/json");
  // A body that is already text is left alone; serialising it again would wrap it in quotes and
  // escape it.
  if (!builder.Body().is_string()) builder.SetBody(engine::ToCompactJson(builder.Body()));
}

void OspreyWebApi::AssembleKilnWebRequest(const WebRequest::Ptr& webRequest, bool retry) {
  // On a retry this block is skipped and the base alone handles the request.
  if (!retry) {
    webRequest->request = std::make_shared<engine::WebRequest>(std::string(), webRequest->method);
    const std::string body = webRequest->BodyText();
    if (webRequest->method == "POST" && !body.empty()) {
      if (DesKeyStr().empty()) {
        webRequest->request->SetUploadData(engine::ToBytes(body));
      } else if (engine::Result<std::string> text = HttpUtils::UrlBase64EncodingWithDES(body, DesKey())) {
        webRequest->request->SetUploadData(engine::ToBytes(*text));
      } else {
        engine::Log::Error("osprey: batch not sent: " + text.ErrorText());
      }
    }
  }
  // The URL and headers are the base's, as on a rebuild.
  ConfigWebApi::AssembleKilnWebRequest(webRequest, true);
}

void OspreyWebApi::OnRequestSend(const WebRequest::Ptr& request, std::int64_t timestamp) {
  engine::WebRequest& http = *request->request;
  // Extends the URL the request already holds, so that must be set first; running twice on the
  // same URL would append the segments twice.
  http.SetUrl(engine::Format("{0}/{1}/{2}/{3}", http.Url(), m_cfg->apiKey, m_cfg->apiSecret, timestamp));
}

void OspreyWebApi::HandleResp(const RequestBuilder& /*builder*/, const WebResponse& response, WebApiResult& result) {
  auto* record = dynamic_cast<OspreyResponse*>(&result);
  if (!record || response.action != RespAction::TRUE || !response.request || !response.request->request) return;
  const engine::WebRequest& http = *response.request->request;
  if (http.IsHttpError() || http.ResponseCode() != 200) return;
  engine::Result<engine::Json> reply = engine::ParseJson(http.Text());
  if (!reply || !reply->is_object()) return;
  // A missing or non-string member reads as empty, so a numeric sc cannot count as success.
  auto text = [&](const char* key) {
    auto member = reply->find(key);
    return member != reply->end() && member->is_string() ? member->get<std::string>() : std::string();
  };
  record->result = text("sc");
  record->msg = text("m");
}

}  // namespace NetLayer
