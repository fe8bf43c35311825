/*
 * Decides whether a request may go on to its answer, reporting the first failed check as a Refusal
 * and success as an empty optional. CheckRequest deciphers the body, hands it with the raw request
 * to CheckCredentials, and parses it last. The MD5 query scheme has its own function; the other
 * schemes share QueryValue and IsFresh with it. No state is kept between calls.
 */
#include "backend/src/request_check.h"

#include "backend/src/wire_check.h"
#include "engine/base/base64.h"
#include "engine/base/digest.h"

namespace backend {
namespace {

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

std::optional<Refusal> CheckMd5Query(const Service& service, std::string_view target, std::int64_t nowMs) {
  std::optional<std::string_view> id = QueryValue(target, "id");
  std::optional<std::string_view> ts = QueryValue(target, "ts");
  std::optional<std::string_view> sign = QueryValue(target, "sign");
  if (!id || !ts || !sign || !AllDigits(*ts)) return Refusal{401, "missing signature"};
  if (!service.apiKey.empty() && !SameSignature(*id, service.apiKey)) return Refusal{401, "bad key"};
  if (!IsFresh(*ts, nowMs, 1000)) return Refusal{401, "stale or future timestamp"};
  // The three parts are joined without separators, so id "k", ts "12" and secret "s" are hashed as
  // "k12s"; ts enters as the text received, not as a number.
  const std::string expected = engine::Md5Hex(engine::AsBytes(std::string(*id) + std::string(*ts) + service.apiSecret));
  if (!SameSignature(expected, *sign)) return Refusal{401, "bad signature"};
  return std::nullopt;
}

// Key, Basic header, send time and signature: everything that holds without the parsed body.
std::optional<Refusal> CheckCredentials(const Service& service, const IncomingRequest& request,
                                        std::string_view plainBody, std::int64_t nowMs) {
  if (service.signScheme == SignScheme::Md5Query) return CheckMd5Query(service, request.target, nowMs);
  // An empty keyParam means the key travels elsewhere (the analytics path).
  if (!service.apiKey.empty() && !service.keyParam.empty()) {
    std::optional<std::string_view> key = QueryValue(request.target, service.keyParam);
    if (!key || !SameSignature(*key, service.apiKey)) return Refusal{401, "bad key"};
  }
  if (!service.basicAuth.empty()) {
    const std::string expected = "Basic " + engine::Base64Encode(engine::AsBytes(service.basicAuth));
    if (!SameSignature(expected, request.authorization)) return Refusal{401, "bad credentials"};
  }
  // A service without a signature header ends here, so its send time is not examined either.
  if (service.signHeader.empty()) return std::nullopt;
  const std::string_view timeParam =
      service.timestampParam.empty() ? std::string_view("timestamp") : std::string_view(service.timestampParam);
  std::optional<std::string_view> sent = QueryValue(request.target, timeParam);
  if (!sent || !AllDigits(*sent)) return Refusal{401, "missing timestamp"};
  if (!IsFresh(*sent, nowMs)) return Refusal{401, "stale or future timestamp"};
  if (request.signature.empty()) return Refusal{401, "missing signature"};
  // HmacSent covers the body as it arrived; any other scheme reaching this line covers the
  // deciphered text.
  const std::string_view signedBody = service.signScheme == SignScheme::HmacSent ? request.body : plainBody;
  const std::string expected = Sign(SigningText(request.method, request.target, signedBody), service.apiSecret);
  if (!SameSignature(expected, request.signature)) return Refusal{401, "bad signature"};
  return std::nullopt;
}

}  // namespace

bool IsFresh(std::string_view sent, std::int64_t nowMs, std::int64_t unitMs) {
  // The digit limit keeps the arithmetic in range: a value below 10^15 times a unitMs of 1000
  // stays under 10^18, which fits in 64 bits. A much larger unitMs would need a shorter limit.
  if (!AllDigits(sent) || sent.size() > 15) return false;
  std::int64_t units = 0;
  for (char digit : sent) units = units * 10 + (digit - '0');
  const std::int64_t sentMs = units * unitMs;
  // Both ends count as fresh: a time exactly 300000 ms old passes, one 300001 ms old does not.
  return sentMs >= nowMs - kFreshnessMs && sentMs <= nowMs + kFreshnessMs;
}

std::optional<std::string_view> QueryValue(std::string_view target, std::string_view name) {
  size_t mark = target.find('?');
  if (mark == std::string_view::npos) return std::nullopt;
  std::string_view query = target.substr(mark + 1);
  while (!query.empty()) {
    size_t end = query.find('&');
    std::string_view pair = query.substr(0, end);
    size_t equals = pair.find('=');
    // The first match wins and nothing is percent-decoded. For "/p?a&b=2", "a" gives an empty
    // text, "b" gives "2" and "c" gives none. The view points into target, which must outlive it.
    if (pair.substr(0, equals) == name) {
      return equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1);
    }
    if (end == std::string_view::npos) break;
    query.remove_prefix(end + 1);
  }
  return std::nullopt;
}

std::optional<Refusal> CheckRequest(const Service* service, const IncomingRequest& request, std::int64_t nowMs,
                                    CheckedRequest& checked) {
  BodyForm form = service ? service->bodyForm : BodyForm::Plain;
  engine::Result<std::string> plain = DecipherBody(request.body, form, service ? service->desKey : engine::Bytes{});
  if (!plain) return Refusal{400, "malformed body"};
  if (service) {
    if (std::optional<Refusal> refusal = CheckCredentials(*service, request, *plain, nowMs)) return refusal;
  }
  // An empty body is accepted and leaves checked.data as the caller made it, null for a fresh
  // CheckedRequest.
  if (!plain->empty()) {
    engine::Result<engine::Json> parsed = engine::ParseJson(*plain);
    if (!parsed) return Refusal{400, "malformed body"};
    checked.data = std::move(parsed).Value();
  }
  // Moved out last because the signature check and the parser both read it. No refusal can follow,
  // so checked is written only on success.
  checked.plainBody = std::move(plain).Value();
  return std::nullopt;
}

}  // namespace backend
