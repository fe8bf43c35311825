/*
 * Holds one HTTP exchange, from the settings to the finished reply. The setters work until sent_
 * is set, and Finish is where done_ and the error results are set together. During a transfer curl
 * hands reply bytes to OnHeader and OnBody, which store them in the request and enforce the size
 * limits. A refusal is noted in refusal_ and stops the transfer through a short return count.
 * CompleteWithReply fills the same fields without a transfer.
 */
#include "engine/io/web_request.h"

#include <curl/curl.h>

#include <algorithm>

#include "engine/io/http_client.h"

namespace engine {
namespace {

// Folds ASCII letters only, independent of locale: 'A' (65) plus 32 is 'a' (97), so "ETag" equals
// "etag".
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return (x >= 'A' && x <= 'Z' ? x + 32 : x) == (y >= 'A' && y <= 'Z' ? y + 32 : y);
         });
}

// Searches from the back, so the last of several headers with one name wins. The pointer refers
// into the vector and is good only until that vector changes.
const std::string* FindHeader(const std::vector<WebRequest::Header>& headers, std::string_view name) {
  for (auto it = headers.rbegin(); it != headers.rend(); ++it) {
    if (SameName(it->first, name)) return &it->second;
  }
  return nullptr;
}

// Line breaks in a header would start a header of their own; they are dropped.
std::string WithoutLineBreaks(std::string_view text) {
  std::string clean;
  for (char c : text) {
    if (c != '\r' && c != '\n') clean.push_back(c);
  }
  return clean;
}

std::string_view TrimLineEnd(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) line.remove_suffix(1);
  return line;
}

}  // namespace

WebRequest::WebRequest(std::string url, std::string method) : method_(std::move(method)), url_(std::move(url)) {}

// The client holds a request while it is in flight, so a request being destroyed has no transfer left.
WebRequest::~WebRequest() = default;

void WebRequest::SetMethod(std::string method) {
  if (!sent_) method_ = std::move(method);
}

void WebRequest::SetUrl(std::string url) {
  if (!sent_) url_ = std::move(url);
}

void WebRequest::SetUploadData(Bytes data) {
  if (!sent_) upload_ = std::move(data);
}

void WebRequest::SetRequestHeader(std::string_view name, std::string_view value) {
  if (sent_) return;
  std::string cleanName = WithoutLineBreaks(name);
  std::string cleanValue = WithoutLineBreaks(value);
  // Names are compared after cleaning, so a name with a stray line break still replaces its match.
  // The replacement keeps the old position but takes the new spelling.
  for (Header& header : requestHeaders_) {
    if (SameName(header.first, cleanName)) {
      header = {std::move(cleanName), std::move(cleanValue)};
      return;
    }
  }
  requestHeaders_.emplace_back(std::move(cleanName), std::move(cleanValue));
}

void WebRequest::SetTimeout(int seconds) {
  if (!sent_) timeoutSeconds_ = seconds < 0 ? 0 : seconds;
}

void WebRequest::SetMaxReplyBytes(size_t bytes) {
  if (!sent_) maxReplyBytes_ = bytes;
}

const std::string* WebRequest::GetRequestHeader(std::string_view name) const {
  return FindHeader(requestHeaders_, name);
}

const std::string* WebRequest::GetResponseHeader(std::string_view name) const {
  return FindHeader(responseHeaders_, name);
}

// A request that was never sent has no client to detach from, yet still becomes done.
void WebRequest::Abort() {
  if (done_) return;
  if (client_ != nullptr) client_->Detach(*this);
  Finish(true, "Request aborted");
}

void WebRequest::CompleteWithReply(long long status, std::vector<Header> headers, Bytes body) {
  // Checking done_ as well matters because Abort can finish a request while sent_ is still false.
  if (sent_ || done_) return;
  sent_ = true;
  responseCode_ = status;
  responseHeaders_ = std::move(headers);
  data_ = std::move(body);
  // A status such as 404 gives the error "HTTP 404" but is not a network error, since a reply did
  // arrive.
  Finish(false, status >= 400 ? "HTTP " + std::to_string(status) : std::string());
}

void WebRequest::Finish(bool networkError, std::string error) {
  done_ = true;
  networkError_ = networkError;
  error_ = std::move(error);
}

void WebRequest::RefuseLongBody() { refusal_ = "Reply body over " + std::to_string(maxReplyBytes_) + " bytes"; }

// Returning fewer bytes than given makes curl end the transfer with a write error.
size_t WebRequest::OnBody(char* data, size_t size, size_t count, void* self) {
  auto* request = static_cast<WebRequest*>(self);
  // Comparing with the room left avoids adding to a limit that may be near the largest size_t.
  // With a limit of 10 and 8 bytes held, a chunk of 2 fits and one of 3 is refused whole. The
  // limit cannot shrink midway, as its setter is closed once sent.
  if (size * count > request->maxReplyBytes_ - request->data_.size()) {
    request->RefuseLongBody();
    return 0;
  }
  request->data_.insert(request->data_.end(), data, data + size * count);
  return size * count;
}

size_t WebRequest::OnHeader(char* data, size_t size, size_t count, void* self) {
  auto* request = static_cast<WebRequest*>(self);
  // The count is not reset when a new reply begins, so a long chain of redirects shares one
  // allowance of 65536 bytes.
  request->headerBytes_ += size * count;
  if (request->headerBytes_ > kMaxReplyHeaderBytes) {
    request->refusal_ = "Reply headers over " + std::to_string(kMaxReplyHeaderBytes) + " bytes";
    return 0;
  }
  // The blank line that ends a header block becomes empty here, matches neither branch and is
  // simply accepted.
  const std::string_view line = TrimLineEnd(std::string_view(data, size * count));
  if (line.starts_with("HTTP/")) {
    // A new reply begins (after a redirect or an interim reply): only the last one's headers count.
    request->responseHeaders_.clear();
    request->statusLine_ = std::string(line);
  } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
    // Splitting at the first colon keeps later ones in the value: "X: a:b" gives "X" and "a:b".
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    request->responseHeaders_.emplace_back(std::string(line.substr(0, colon)), std::string(value));
  }
  // The full count is returned for ignored lines too, because a smaller one would end the
  // transfer.
  return size * count;
}

}  // namespace engine
