#include "net/services/common_response.h"

namespace NetLayer {

void ReadCommonResponse(const WebResponse& response, engine::BytesView desKey, CommonResponse& record) {
  if (response.action != RespAction::TRUE || !response.request || !response.request->request) return;
  const engine::WebRequest& http = *response.request->request;
  if (http.IsHttpError() || http.ResponseCode() != 200) return;
  engine::Result<std::string> plain = HttpUtils::DecryptString(http.Data(), desKey);
  if (!plain) return;
  engine::Result<engine::Json> reply = engine::ParseJson(*plain);
  // A reply that is no object or carries no data is as unreadable as one that does not decrypt.
  if (!reply || !reply->is_object() || !reply->contains("data")) return;
  auto code = reply->find("error_code");
  if (code != reply->end() && !code->is_number_integer()) return;
  record.code = code == reply->end() ? 0 : code->get<int>();
  auto message = reply->find("error_message");
  if (message != reply->end() && message->is_string()) record.error_msg = message->get<std::string>();
  record.data = (*reply)["data"];
}

}  // namespace NetLayer
