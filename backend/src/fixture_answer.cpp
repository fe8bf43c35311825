#include "backend/src/fixture_answer.h"

#include "engine/base/format.h"
#include "engine/base/base64.h"
#include "engine/base/cipher.h"
#include "engine/base/json.h"

namespace backend {

std::optional<EncodedReply> EncodeReply(const Service* service, int status, const engine::Json& body, bool anyStatus) {
  EncodedReply encoded{status, engine::ToCompactJson(body), {}};
  const ReplyForm form = service ? service->replyForm : ReplyForm::Plain;
  if ((status != 200 && !anyStatus) || form == ReplyForm::Plain) return encoded;
  if (form == ReplyForm::Text) {
    if (body.is_string()) encoded.body = body.get<std::string>();
    return encoded;
  }
  engine::Result<engine::Bytes> cipher = engine::DesEcbEncrypt(engine::AsBytes(encoded.body), service->desKey);
  if (!cipher) return std::nullopt;
  if (form == ReplyForm::QuotedBase64Des) {
    encoded.body = engine::Format("\"{0}\"", engine::Base64Encode(*cipher));
    return encoded;
  }
  encoded.body.assign(cipher->begin(), cipher->end());
  if (form == ReplyForm::CryptoHeader) encoded.cryptoHeader = "des";
  return encoded;
}

std::optional<EncodedReply> AnswerFixture(const Route& route, const Service* service, std::string_view name) {
  if (!route.replies) return std::nullopt;
  auto found = route.replies->byName.find(std::string(name));
  if (found == route.replies->byName.end()) found = route.replies->byName.find(route.replies->first);
  return EncodeReply(service, found->second.status, found->second.body);
}

}  // namespace backend
