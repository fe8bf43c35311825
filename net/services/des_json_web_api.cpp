/*
 * Supplies the DES variant of the request steps: the body becomes JSON text, is enciphered during
 * assembly, and the reply is deciphered with the same key.
 */
#include "net/services/des_json_web_api.h"

#include "engine/base/json.h"
#include "net/services/common_response.h"

namespace NetLayer {

engine::Bytes DesJsonWebApi::DesKey() {
  // Once a key is held, DesKeyStr is not consulted again.
  if (!m_desKey) m_desKey = HttpUtils::getDESKeyToBytesLength(DesKeyStr());
  return *m_desKey;
}

void DesJsonWebApi::AssembleKilnWebRequest(const WebRequest::Ptr& webRequest, bool retry) {
  AssembleWithBody(webRequest, retry, BodyForm::UrlSafeDesText);
}

void DesJsonWebApi::PrepareBuilder(RequestBuilder& builder) {
  builder.SetRequestHeader("Content-Type", "application/json");
  builder.SetRequestHeader("X-Crypto", "des");
  builder.SetQuery("api_key", ApiKey());
  AddConditions(builder);
  // Encryption works on text, so an object is serialised here; a body that is already a string
  // stays unquoted.
  if (builder.Body().is_object()) builder.SetBody(engine::ToCompactJson(builder.Body()));
}

void DesJsonWebApi::HandleResp(const RequestBuilder& /*builder*/, const WebResponse& response, WebApiResult& result) {
  if (auto* record = dynamic_cast<CommonResponse*>(&result)) ReadCommonResponse(response, DesKey(), *record);
}

}  // namespace NetLayer
