/*
 * Decodes a game server reply into a GameEnvelope. ReadGameEnvelope checks the transport, has
 * ReadReplyObject pick the decoding by HTTP status, then has ReadMembers take the code, time and
 * message. Only after the envelope is filled does it ask for a new login and report a nonzero
 * code.
 */
#include "net_extra/common/game_envelope.h"

#include "net/core/http_utils.h"
#include "net/core/json_helper.h"
#include "net_extra/common/reply_reading.h"

namespace NetLayer::Extra {
namespace {

// The three envelope members; false when one of them has the wrong kind.
bool ReadMembers(const engine::Json& object, GameEnvelope& envelope) {
  engine::Result<int> code = JsonHelper::optInt(object, "errorCode");
  engine::Result<std::int64_t> timestamp = JsonHelper::optLong(object, "timestamp");
  // Checked before anything is assigned, so a bad code or timestamp leaves the envelope untouched.
  if (!code || !timestamp) return false;
  envelope.error_code = *code;
  envelope.timestamp = *timestamp;
  envelope.error_message = JsonHelper::optString(object, "errorMessage");
  return true;
}

std::optional<engine::Json> ReadReplyObject(const engine::WebRequest& http, engine::BytesView desKey) {
  // Error replies come as plain JSON, so decrypting them would lose the server's errorCode.
  if (http.IsHttpError() || http.ResponseCode() != 200) return ParseObject(http.Text());
  engine::Result<std::string> plain = HttpUtils::DecryptString(http.Data(), desKey);
  if (!plain) return std::nullopt;
  return ParseObject(*plain);
}

}  // namespace

bool GameEnvelope::bOk() const {
  // Reads the srcResponse held by the envelope, which ReadGameEnvelope does not set. The status is
  // checked too because error_code starts at 0: a 201 reply with code 0 is not ok.
  const engine::WebRequest* http = HttpOf(srcResponse);
  return srcResponse.action == RespAction::TRUE && http && http->ResponseCode() == 200 && error_code == 0;
}

void ReadGameEnvelope(const WebResponse& response, engine::BytesView desKey, std::string_view path,
                      const std::function<void(int)>& onReLogin, GameEnvelope& envelope) {
  const std::string tag = std::string(kGameErrorTag) + std::string(path);
  const engine::WebRequest* http = HttpOf(response);
  if (response.action != RespAction::TRUE || !http) {
    envelope.error_code = kTransportFailure;
    HttpUtils::UploadError(tag, std::string_view(TransportFailureText(response)));
    return;
  }
  std::optional<engine::Json> object = ReadReplyObject(*http, desKey);
  if (!object || !ReadMembers(*object, envelope)) {
    envelope.error_code = GameEnvelopeCode::UNKNOWN;
    envelope.error_message.reset();
    envelope.timestamp = 0;
    HttpUtils::UploadError(tag, std::int64_t{GameEnvelopeCode::UNKNOWN});
    return;
  }
  // The object is moved only after ReadMembers has used it. A 500 reply with errorCode 2002
  // therefore has its code and message but no data, and still triggers the re-login below.
  if (http->ResponseCode() == 200 && !http->IsHttpError()) envelope.data = std::move(object);
  if (envelope.error_code == GameEnvelopeCode::GAME_TOKEN_FAILED ||
      envelope.error_code == GameEnvelopeCode::TOKEN_EXPIRED) {
    if (onReLogin) onReLogin(envelope.error_code);
  }
  if (envelope.error_code != 0) HttpUtils::UploadError(tag, std::int64_t{envelope.error_code});
}

}  // namespace NetLayer::Extra
