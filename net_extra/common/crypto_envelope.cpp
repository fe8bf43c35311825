/*
 * Turns an account or payment server reply into a CryptoEnvelope and builds the matching request
 * bodies. A reply passes through three stages: the transport check, getting the text (decrypted or
 * plain), and reading "error_result". A failure in the first stage is reported; a failure to get
 * text or an object ends quietly with the envelope as it was.
 */
#include "net_extra/common/crypto_envelope.h"

#include <algorithm>
#include <cctype>

#include "net/core/http_utils.h"
#include "net/core/json_helper.h"
#include "net_extra/common/reply_reading.h"

namespace NetLayer::Extra {
namespace {

std::string TrimmedUpper(std::string text) {
  // Taking unsigned char matters: std::isspace is undefined for negative char values, which
  // non-ASCII bytes can be.
  const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
  // base() of the reverse iterator points just past the last non-blank, so " ok " loses its tail
  // here. An all-blank text is already empty by now.
  text.erase(std::find_if_not(text.rbegin(), text.rend(), blank).base(), text.end());
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

}  // namespace

void ReadCryptoEnvelope(const WebResponse& response, engine::BytesView desKey, std::string_view tag,
                        CryptoEnvelope& envelope) {
  const engine::WebRequest* http = HttpOf(response);
  if (response.action != RespAction::TRUE || !http) {
    envelope.code = std::to_string(kTransportFailure);
    HttpUtils::UploadError(tag, std::string_view(TransportFailureText(response)));
    return;
  }
  const std::string* crypto = http->GetResponseHeader("X-Crypto");
  std::optional<std::string> text;
  // An X-Crypto header with an empty value counts as absent, so the body is read as plain text.
  if (!crypto || crypto->empty()) {
    text = std::string(http->Text());
  } else if (engine::Result<std::string> plain = HttpUtils::DecryptString(http->Data(), desKey)) {
    text = std::move(plain).Value();
  }
  std::optional<engine::Json> object = text ? ParseObject(*text) : std::nullopt;
  std::optional<engine::Json> result = object ? JsonHelper::getJson(*object, "error_result") : std::nullopt;
  if (!result || !result->is_object()) return;
  envelope.code = JsonHelper::optString(*result, "error_code").value_or("");
  // The raw code stays in the envelope: " success " sets bOk and data, yet line-for-line
  // comparison with "SUCCESS" below still reports it.
  if (TrimmedUpper(envelope.code) == "SUCCESS") {
    envelope.bOk = true;
    envelope.data = std::move(object);
  } else {
    envelope.errMsg = JsonHelper::optString(*result, "error_msg").value_or("");
  }
  if (envelope.code != "SUCCESS") HttpUtils::UploadError(tag, std::string_view(envelope.code));
}

engine::Json BodyBehindDevice(std::string_view deviceInfo, const engine::Json& body) {
  engine::Json whole = engine::Json::object();
  engine::Result<engine::Json> device = engine::ParseJson(deviceInfo);
  // Device text that does not parse becomes an empty object, so the member is present either way.
  // A body member also named "device" replaces it in the loop below.
  whole["device"] = device ? std::move(device).Value() : engine::Json::object();
  if (body.is_object()) {
    for (const auto& [key, value] : body.items()) whole[key] = value;
  }
  return whole;
}

}  // namespace NetLayer::Extra
