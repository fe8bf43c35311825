#pragma once
// The crypto and encodings every web API shares: DES-ECB with PKCS7, URL-safe Base64, the two DES
// key forms, the HMAC-SHA256 request signature, the Basic header, digests and the error report.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/bytes.h"
#include "engine/base/result.h"
#include "net/core/web_request.h"

namespace NetLayer {

/// The crypto and encodings every web API shares (see the file's head).
class HttpUtils {
 public:
  /// Line separator of the signing text.
  static constexpr std::string_view DELIMITER = "\n";
  /// What URL-safe Base64 strips.
  static constexpr std::string_view padding = "=";

  /// DES-ECB with PKCS7 padding of the text's UTF-8 bytes; the key must be 8 bytes.
  static engine::Result<engine::Bytes> EncryptString(std::string_view text, engine::BytesView key);
  /// DES-ECB decryption with the PKCS7 padding removed.
  static engine::Result<engine::Bytes> DecryptBytes(engine::BytesView bytes, engine::BytesView key);
  /// The UTF-8 text of DecryptBytes.
  static engine::Result<std::string> DecryptString(engine::BytesView bytes, engine::BytesView key);

  /// Standard Base64 without the trailing "=", with "+" as "-" and "/" as "_".
  static std::string UrlBase64Encoding(engine::BytesView bytes);
  /// UrlBase64Encoding of EncryptString.
  static engine::Result<std::string> UrlBase64EncodingWithDES(std::string_view text, engine::BytesView key);
  /// "-" back to "+", "_" back to "/", then standard Base64 decoding.
  static engine::Result<engine::Bytes> UrlBase64Decoding(std::string_view text);
  static engine::Result<engine::Bytes> Base64Decoding(std::string_view text);

  /// The UTF-8 key form: the first 8 bytes of the text (fewer, and unusable, when it is shorter).
  static engine::Bytes getDESKeyToBytes(std::string_view text);
  /// The text with "A" appended up to a multiple of 4 characters.
  static std::string GetBase64Key(std::string_view text);
  /// The Base64 key form: GetBase64Key decoded, cut to 8 bytes or zero-filled up to 8; empty (and
  /// unusable) when the text is not Base64.
  static engine::Bytes getDESKeyToBytesLength(std::string_view text);

  /// The text a request's signature covers: method, path, query (as sent, timestamp included) and
  /// body part, joined by DELIMITER.
  static std::string SigningText(std::string_view method, std::string_view url, std::string_view bodyPart);
  /// URL-safe Base64 of HMAC-SHA256 under the sign key over the signing text of the request's
  /// engine request, with the plain body text as body part.
  static std::string Signature(const WebRequest& webRequest, std::string_view signKey);
  /// The same with the standard Base64 of the enciphered body as body part.
  static std::string SignaturePayload(const WebRequest& webRequest, std::string_view signKey, engine::BytesView desKey);

  /// "Basic " and the standard Base64 of "username:password".
  static std::string GetBasicAuthHeader(std::string_view username, std::string_view password);
  /// Upper-case hexadecimal SHA-256 of the UTF-8 bytes.
  static std::string SHA256(std::string_view text);
  /// Lower-case hexadecimal MD5 of the UTF-8 bytes.
  static std::string MD5Encoding(std::string_view text);

  /// Reports a failed request as "request_error" through the network face: the path with "/" as
  /// "-", the error code, and the clock's current time at UTC+8.
  static void UploadError(std::string_view path, std::int64_t errorCode);
  /// The same with the code as a text (a server's code name, or a transport failure's description).
  static void UploadError(std::string_view path, std::string_view errorText);
  /// The failure step every promise chain of the web layer ends with: nothing to do.
  static void LogException(const engine::Error& error);
};

}  // namespace NetLayer
