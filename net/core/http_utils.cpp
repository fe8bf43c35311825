/*
 * Turns texts and requests into the enciphered, encoded and signed forms the web APIs put on the
 * wire, and reports failed requests. The functions keep no state: ciphers and decoders hand
 * failures back as results, and the text forms build on the byte forms. Both signatures end in one
 * shared helper and differ only in the body part they give it. A signature covers the URL as it
 * stands at that moment, so anything appended to the URL must be there before signing.
 */
#include "net/core/http_utils.h"

#include <algorithm>

#include "engine/base/base64.h"
#include "engine/base/cipher.h"
#include "engine/base/date_time.h"
#include "engine/base/digest.h"
#include "framework/core/time_mgr.h"
#include "net/core/app_face.h"

namespace NetLayer {
namespace {

constexpr size_t kDesKeySize = 8;
// Added to the clock's milliseconds before formatting, so 20:00 UTC is reported as 04:00 of the
// next day.
constexpr std::int64_t kEightHoursMs = 8LL * 60 * 60 * 1000;

// Prefers the engine request's method and URL, because the timestamp is appended to that URL; the
// request's own fields serve only while no engine request exists.
std::string SignOver(const WebRequest& webRequest, std::string_view signKey, std::string_view bodyPart) {
  const engine::WebRequest* http = webRequest.request.get();
  const std::string& method = http ? http->Method() : webRequest.method;
  const std::string& url = http ? http->Url() : webRequest.url;
  const std::string text = HttpUtils::SigningText(method, url, bodyPart);
  return HttpUtils::UrlBase64Encoding(engine::HmacSha256(engine::AsBytes(signKey), engine::AsBytes(text)));
}

}  // namespace

engine::Result<engine::Bytes> HttpUtils::EncryptString(std::string_view text, engine::BytesView key) {
  // An empty key, which is what the base API gives by default, ends here as an error and never
  // reaches the cipher.
  if (key.size() != kDesKeySize) return engine::Fail("a DES key needs 8 bytes");
  return engine::DesEcbEncrypt(engine::AsBytes(text), key);
}

engine::Result<engine::Bytes> HttpUtils::DecryptBytes(engine::BytesView bytes, engine::BytesView key) {
  if (key.size() != kDesKeySize) return engine::Fail("a DES key needs 8 bytes");
  return engine::DesEcbDecrypt(bytes, key);
}

engine::Result<std::string> HttpUtils::DecryptString(engine::BytesView bytes, engine::BytesView key) {
  engine::Result<engine::Bytes> plain = DecryptBytes(bytes, key);
  if (!plain) return engine::Fail(plain.ErrorText());
  return engine::ToText(*plain);
}

std::string HttpUtils::UrlBase64Encoding(engine::BytesView bytes) {
  // The 32 bytes of an HMAC-SHA256 encode to 44 characters with one "=", so a signature comes out
  // as 43.
  std::string text = engine::Base64Encode(bytes);
  while (!text.empty() && text.back() == padding[0]) text.pop_back();
  std::replace(text.begin(), text.end(), '+', '-');
  std::replace(text.begin(), text.end(), '/', '_');
  return text;
}

engine::Result<std::string> HttpUtils::UrlBase64EncodingWithDES(std::string_view text, engine::BytesView key) {
  engine::Result<engine::Bytes> cipher = EncryptString(text, key);
  if (!cipher) return engine::Fail(cipher.ErrorText());
  return UrlBase64Encoding(*cipher);
}

engine::Result<engine::Bytes> HttpUtils::UrlBase64Decoding(std::string_view text) {
  std::string standard(text);
  std::replace(standard.begin(), standard.end(), '-', '+');
  std::replace(standard.begin(), standard.end(), '_', '/');
  return engine::Base64Decode(standard);
}

engine::Result<engine::Bytes> HttpUtils::Base64Decoding(std::string_view text) { return engine::Base64Decode(text); }

engine::Bytes HttpUtils::getDESKeyToBytes(std::string_view text) {
  // The cut counts bytes, not characters, so a multi-byte character across the eighth byte is
  // split.
  return engine::ToBytes(text.substr(0, std::min(text.size(), kDesKeySize)));
}

std::string HttpUtils::GetBase64Key(std::string_view text) {
  std::string key(text);
  while (key.size() % 4 != 0) key += 'A';
  return key;
}

engine::Bytes HttpUtils::getDESKeyToBytesLength(std::string_view text) {
  engine::Result<engine::Bytes> decoded = engine::Base64Decode(GetBase64Key(text));
  if (!decoded) return {};
  engine::Bytes key = std::move(decoded).Value();
  // An 8-byte key written in Base64 without its "=" has 11 characters; the added "A" makes 12,
  // which decode to 9 bytes, and this drops the ninth. The first 8 are unaffected by the "A".
  key.resize(kDesKeySize, 0);
  return key;
}

// The three delimiters are always written, so a missing query or body leaves an empty part and the
// others keep their places. POST to "//host/v1/a?x=1" with body "b" gives the lines "POST",
// "/v1/a", "x=1" and "b".
std::string HttpUtils::SigningText(std::string_view method, std::string_view url, std::string_view bodyPart) {
  std::string_view query;
  // The query is cut off before the search for "//" and the path, so slashes inside a query value
  // cannot be taken for either.
  const size_t mark = url.find('?');
  if (mark != std::string_view::npos && mark > 0) {
    query = url.substr(mark + 1);
    url = url.substr(0, mark);
  }
  std::string_view path;
  const size_t scheme = url.find("//");
  std::string_view rest = scheme == std::string_view::npos ? url : url.substr(scheme + 2);
  const size_t slash = rest.find('/');
  // A URL with nothing after its host signs an empty path, not "/".
  if (slash != std::string_view::npos) path = rest.substr(slash);
  std::string text;
  text.reserve(method.size() + path.size() + query.size() + bodyPart.size() + 3 * DELIMITER.size());
  text.append(method).append(DELIMITER).append(path).append(DELIMITER).append(query).append(DELIMITER).append(bodyPart);
  return text;
}

std::string HttpUtils::Signature(const WebRequest& webRequest, std::string_view signKey) {
  return SignOver(webRequest, signKey, webRequest.BodyText());
}

std::string HttpUtils::SignaturePayload(const WebRequest& webRequest, std::string_view signKey,
                                        engine::BytesView desKey) {
  std::string bodyPart;
  const std::string body = webRequest.BodyText();
  // An empty body must stay an empty part: enciphering it would still yield one 8-byte padding
  // block, and so 12 characters of Base64.
  if (!body.empty()) {
    engine::Result<engine::Bytes> cipher = EncryptString(body, desKey);
    if (cipher) bodyPart = engine::Base64Encode(*cipher);
  }
  return SignOver(webRequest, signKey, bodyPart);
}

std::string HttpUtils::GetBasicAuthHeader(std::string_view username, std::string_view password) {
  const std::string pair = std::string(username) + ":" + std::string(password);
  return "Basic " + engine::Base64Encode(engine::AsBytes(pair));
}

std::string HttpUtils::SHA256(std::string_view text) {
  return engine::ToHex(engine::Sha256(engine::AsBytes(text)), true);
}

std::string HttpUtils::MD5Encoding(std::string_view text) { return engine::Md5Hex(engine::AsBytes(text)); }

void HttpUtils::UploadError(std::string_view path, std::int64_t errorCode) {
  // The temporary string lives until the call returns, so the view into it stays valid throughout.
  UploadError(path, std::string_view(std::to_string(errorCode)));
}

void HttpUtils::UploadError(std::string_view path, std::string_view errorText) {
  std::string entrance(path);
  // A path "/v1/user" is reported as "-v1-user".
  std::replace(entrance.begin(), entrance.end(), '/', '-');
  const std::string when = engine::FormatDateTime(TimeMgr::Instance().NowTime().millis + kEightHoursMs);
  AppFace::Instance().Upload("request_error", entrance, std::string(errorText), "", when);
}

void HttpUtils::LogException(const engine::Error& /*error*/) {}

}  // namespace NetLayer
