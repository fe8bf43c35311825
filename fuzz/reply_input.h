#pragma once
// Fuzz bytes as the reply a server client's reply step meets. The first byte picks the transport
// outcome, the status, a cipher header and how the rest is wrapped: as it is, or enciphered under
// the client's DES key as raw bytes, standard or URL-safe Base64 or quoted Base64 text, so the
// reader's JSON is reached through each of the envelopes the servers use.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/base64.h"
#include "engine/io/web_request.h"
#include "net/core/http_utils.h"
#include "net/core/web_request.h"
#include "net/core/web_response.h"

namespace fuzz {

inline engine::Bytes Wrapped(std::string_view text, engine::BytesView key, unsigned form) {
  if (form == 0) return engine::ToBytes(text);
  engine::Result<engine::Bytes> cipher = NetLayer::HttpUtils::EncryptString(text, key);
  if (!cipher) return engine::ToBytes(text);
  switch (form) {
    case 1: return std::move(cipher).Value();
    case 2: return engine::ToBytes(engine::Base64Encode(*cipher));
    case 3: return engine::ToBytes(NetLayer::HttpUtils::UrlBase64Encoding(*cipher));
    default: return engine::ToBytes("\"" + engine::Base64Encode(*cipher) + "\"");
  }
}

/// The reply the bytes stand for, to a GET of `url`.
inline NetLayer::WebResponse ReplyOf(const std::uint8_t* data, size_t size, engine::BytesView key,
                                     const std::string& url = "http://127.0.0.1/fuzz") {
  const unsigned selector = size > 0 ? data[0] : 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + (size > 0 ? 1 : 0), size > 0 ? size - 1 : 0);
  static constexpr long long kStatuses[] = {200, 200, 200, 200, 500, 401, 404, 0};
  auto http = std::make_shared<engine::WebRequest>(url);
  std::vector<engine::WebRequest::Header> headers;
  if (selector & 0x08) headers.emplace_back("X-Crypto", "des");
  http->CompleteWithReply(kStatuses[selector & 0x07], std::move(headers), Wrapped(text, key, (selector >> 4) % 5));
  auto request = std::make_shared<NetLayer::WebRequest>();
  request->url = url;
  request->method = "GET";
  request->request = std::move(http);
  // One in eight replies is a transport that never completed.
  const int action = (selector & 0x80) && (selector & 0x40) && (selector & 0x20) ? NetLayer::RespAction::FALSE
                                                                                 : NetLayer::RespAction::TRUE;
  return NetLayer::WebResponse(std::move(request), action);
}

}  // namespace fuzz
