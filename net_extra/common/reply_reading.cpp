/*
 * Helpers the reply envelopes are built on: reaching the engine request, judging and describing
 * the transport, and parsing bodies or members. Bad input comes back as an empty optional or a
 * null pointer, so callers test the result at each step.
 */
#include "net_extra/common/reply_reading.h"

#include <charconv>

#include "engine/base/format.h"
#include "net/core/http_utils.h"

namespace NetLayer::Extra {

// Both the net layer request and the engine request inside it may be null. The pointer is borrowed
// and must not outlive the response's hold on the request.
const engine::WebRequest* HttpOf(const WebResponse& response) {
  return response.request && response.request->request ? response.request->request.get() : nullptr;
}

bool IsHttpOk(const WebResponse& response) {
  const engine::WebRequest* http = HttpOf(response);
  return response.action == RespAction::TRUE && http && !http->IsHttpError() && http->ResponseCode() == 200;
}

std::string TransportFailureText(const WebResponse& response) {
  const engine::WebRequest* http = HttpOf(response);
  const std::string error = http ? http->Error() : std::string();
  // Without an engine request the status is 0, both flags are false and the error text is empty,
  // so the text ends in "_0,n:False,h:False_".
  return engine::Format("{0},a:{1}_{2},n:{3},h:{4}_{5}", kTransportFailure, response.action,
                        http ? http->ResponseCode() : 0LL, http && http->IsNetworkError(),
                        http && http->IsHttpError(), error);
}

std::optional<engine::Json> ParseObject(std::string_view text) {
  engine::Result<engine::Json> parsed = engine::ParseJson(text);
  if (!parsed || !parsed->is_object()) return std::nullopt;
  return std::move(parsed).Value();
}

// Strips whole runs of quotes at both ends; a quote is not a Base64 character, so no payload is
// lost.
std::optional<std::string> DecodeQuotedDes(std::string_view text, engine::BytesView key) {
  while (!text.empty() && text.front() == '"') text.remove_prefix(1);
  while (!text.empty() && text.back() == '"') text.remove_suffix(1);
  engine::Result<engine::Bytes> cipher = HttpUtils::Base64Decoding(text);
  if (!cipher) return std::nullopt;
  engine::Result<std::string> plain = HttpUtils::DecryptString(*cipher, key);
  if (!plain) return std::nullopt;
  return std::move(plain).Value();
}

std::optional<std::int64_t> LongMember(const engine::Json& object, std::string_view key) {
  if (!object.is_object()) return std::nullopt;
  auto found = object.find(std::string(key));
  if (found == object.end()) return std::nullopt;
  if (found->is_number_integer()) return found->get<std::int64_t>();
  if (!found->is_string()) return std::nullopt;
  const std::string& text = found->get_ref<const std::string&>();
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed: "42" gives 42, while "42x", " 42", "+42", an empty text and a
  // number beyond 64 bits give none.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace NetLayer::Extra
