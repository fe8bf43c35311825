/*
 * Collects the parts of a call through chained setters and then copies them into a WebRequest. Url
 * joins the path and the escaped query, and CreateWebRequest puts the API's prefix in front of
 * that. Creating a request leaves the builder unchanged, so it can produce several requests, each
 * with its own promise. The conditions, sync and token flags are not copied; they are read through
 * their accessors.
 */
#include "net/core/request_builder.h"

#include <utility>

namespace NetLayer {

RequestBuilder RequestBuilder::Create(std::string path, std::string method) {
  RequestBuilder builder;
  builder.path_ = std::move(path);
  builder.method_ = std::move(method);
  return builder;
}

RequestBuilder& RequestBuilder::SetMethod(std::string method) {
  method_ = std::move(method);
  return *this;
}

RequestBuilder& RequestBuilder::SetUrl(std::string path) {
  path_ = std::move(path);
  return *this;
}

RequestBuilder& RequestBuilder::SetQuery(std::string key, std::string value) {
  queryStr_.Set(std::move(key), std::move(value));
  return *this;
}

RequestBuilder& RequestBuilder::SetRequestHeader(std::string name, std::string value) {
  headers_.Set(std::move(name), std::move(value));
  return *this;
}

RequestBuilder& RequestBuilder::SetBody(engine::Json body) {
  // Passing null keeps a body set earlier, so this setter cannot clear one.
  if (!body.is_null()) body_ = std::move(body);
  return *this;
}

RequestBuilder& RequestBuilder::SetConditions(engine::Json conditions) {
  // Kept apart from the query pairs: Url does not include it.
  conditions_ = std::move(conditions);
  return *this;
}

RequestBuilder& RequestBuilder::SetTimeOut(float seconds) {
  timeout_ = seconds;
  return *this;
}

RequestBuilder& RequestBuilder::SetIndicator(bool on) {
  bIndicator_ = on;
  return *this;
}

RequestBuilder& RequestBuilder::SetSync(bool on) {
  sync_ = on;
  return *this;
}

RequestBuilder& RequestBuilder::SetInterrupt(bool on) {
  bInterrupt_ = on;
  return *this;
}

RequestBuilder& RequestBuilder::SetAllowExit(bool on) {
  allowExit_ = on;
  return *this;
}

RequestBuilder& RequestBuilder::SetSyncCancelable(bool on) {
  bSyncCancelable_ = on;
  return *this;
}

RequestBuilder& RequestBuilder::SetTokenAuth(bool on) {
  tokenAuth_ = on;
  return *this;
}

namespace {

// Bytes that would split a pair, end the query, read as a space or an escape, break the request line,
// or are not allowed in a URL at all. Everything else, commas included, goes out as written.
bool MustEscape(unsigned char byte) {
  // The first test covers control bytes and the space, the second DEL and every byte of a
  // multi-byte UTF-8 character.
  if (byte <= 0x20 || byte >= 0x7F) return true;
  constexpr std::string_view kStructural = "&=#%+\"<>\\^`{|}";
  return kStructural.find(static_cast<char>(byte)) != std::string_view::npos;
}

}  // namespace

std::string EscapeQueryText(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    // Plain char may be signed; without the cast a byte such as 0xC3 could turn negative and index
    // outside kHex.
    const auto byte = static_cast<unsigned char>(c);
    if (!MustEscape(byte)) {
      escaped += c;
    } else {
      escaped += '%';
      // The high four bits give the first digit and the low four the second: a space, 0x20,
      // becomes "%20", and 0xC3 becomes "%C3".
      escaped += kHex[byte >> 4];
      escaped += kHex[byte & 0x0F];
    }
  }
  return escaped;
}

std::string RequestBuilder::Url() const {
  if (queryStr_.empty()) return path_;
  std::string url = path_;
  // Only the first pair follows "?", later ones follow "&". Path "/list" with a = "1" and b = "x
  // y" gives "/list?a=1&b=x%20y".
  char separator = '?';
  for (const auto& [key, value] : queryStr_) {
    url += separator;
    url += EscapeQueryText(key);
    url += '=';
    url += EscapeQueryText(value);
    separator = '&';
  }
  return url;
}

WebRequest::Ptr RequestBuilder::CreateWebRequest(std::string_view prefix, float timeout) const {
  auto request = std::make_shared<WebRequest>();
  request->url = std::string(prefix) + Url();
  request->method = method_;
  request->body = body_;
  request->headers = headers_;
  // A builder value of 5 beats an API value of 10; 0 or a negative value takes the 10.
  request->timeout = timeout_ > 0 ? timeout_ : timeout;
  // The values are positional and must follow FlowContext's field order. The false is bSync, which
  // SyncRequestHub sets when it queues the request.
  request->m_flowContext = FlowContext{bIndicator_, false, bInterrupt_, allowExit_, bSyncCancelable_};
  return request;
}

}  // namespace NetLayer
