#pragma once
// One HTTP exchange as the web layer builds and reads it: method, URL, upload bytes and headers
// until it is sent; then done, response code, headers, text and bytes, and the error flags.
// A request is sent once, through an HttpClient, which completes it from its Step calls.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/bytes.h"

typedef void CURL;
struct curl_slist;

namespace engine {

class HttpClient;

/// The reply body a request takes unless told otherwise: far above any server reply the game reads,
/// far below what would strain a phone. A longer body ends the exchange as a network error.
inline constexpr size_t kDefaultMaxReplyBytes = size_t{4} << 20;
/// The reply headers of one exchange, every reply of it (redirects, interim replies) together.
inline constexpr size_t kMaxReplyHeaderBytes = size_t{64} << 10;

class WebRequest {
 public:
  using Header = std::pair<std::string, std::string>;

  explicit WebRequest(std::string url = {}, std::string method = "GET");
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // What to send; each setter does nothing once the request was sent.
  /// The HTTP method, "GET" by default.
  void SetMethod(std::string method);
  /// The URL: http, https or file.
  void SetUrl(std::string url);
  /// The body to send; raw bytes, sent as application/octet-stream unless a Content-Type is set.
  void SetUploadData(Bytes data);
  /// Sets a header, replacing one of the same name (names compare without case).
  void SetRequestHeader(std::string_view name, std::string_view value);
  /// Seconds the whole exchange may take; 0 (the default) means no limit.
  void SetTimeout(int seconds);
  /// The longest reply body taken; a longer one (announced or sent) ends the exchange as a network
  /// error. kDefaultMaxReplyBytes unless set.
  void SetMaxReplyBytes(size_t bytes);

  /// "GET", "POST", "PUT", "DELETE", "HEAD" or another method name.
  const std::string& Method() const { return method_; }
  /// The URL that is (or was) sent.
  const std::string& Url() const { return url_; }
  /// The body to send.
  const Bytes& UploadData() const { return upload_; }
  /// The request headers in the order first set.
  const std::vector<Header>& RequestHeaders() const { return requestHeaders_; }
  /// The value of a request header, or null.
  const std::string* GetRequestHeader(std::string_view name) const;
  /// The time-out in seconds; 0 for none.
  int Timeout() const { return timeoutSeconds_; }
  size_t MaxReplyBytes() const { return maxReplyBytes_; }

  /// Ends the exchange now: done at once, a network error "Request aborted"; the completion
  /// callback still comes from the client's next Step. Does nothing when already done.
  void Abort();

  /// Completes a request that was never sent with a reply at hand, as if it had come over the wire:
  /// a reply replayed to a reader (its fuzz targets feed theirs this way). Does nothing once sent.
  void CompleteWithReply(long long status, std::vector<Header> headers, Bytes body);

  /// Handed to a client (the setters no longer apply).
  bool IsSent() const { return sent_; }
  /// Completed, failed or aborted; the results below are final.
  bool IsDone() const { return done_; }
  /// The HTTP status of the reply; 0 when no reply came. A file that was read counts as 200.
  long long ResponseCode() const { return responseCode_; }
  /// The reply's headers in order (those of the last reply after redirects).
  const std::vector<Header>& ResponseHeaders() const { return responseHeaders_; }
  /// The value of a reply header (the last one of that name), or null.
  const std::string* GetResponseHeader(std::string_view name) const;
  /// The reply body as text (the bytes unchanged).
  std::string_view Text() const { return {reinterpret_cast<const char*>(data_.data()), data_.size()}; }
  /// The reply body.
  const Bytes& Data() const { return data_; }
  /// No reply was received in full: refused, unreachable, timed out, aborted, bad URL...
  bool IsNetworkError() const { return networkError_; }
  /// A reply came with a status of 400 or above.
  bool IsHttpError() const { return responseCode_ >= 400; }
  /// What went wrong, empty when nothing did; the status line for an HTTP error.
  const std::string& Error() const { return error_; }

 private:
  friend class HttpClient;

  static size_t OnBody(char* data, size_t size, size_t count, void* self);
  static size_t OnHeader(char* data, size_t size, size_t count, void* self);
  void Finish(bool networkError, std::string error);
  void RefuseLongBody();

  std::string method_;
  std::string url_;
  Bytes upload_;
  std::vector<Header> requestHeaders_;
  int timeoutSeconds_ = 0;
  size_t maxReplyBytes_ = kDefaultMaxReplyBytes;

  bool sent_ = false;
  bool done_ = false;
  long long responseCode_ = 0;
  std::vector<Header> responseHeaders_;
  std::string statusLine_;
  Bytes data_;
  size_t headerBytes_ = 0;
  // Why the callbacks refused the reply; empty while it is within the limits.
  std::string refusal_;
  bool networkError_ = false;
  std::string error_;

  // While in flight: the transfer and the client that runs it.
  HttpClient* client_ = nullptr;
  CURL* easy_ = nullptr;
  curl_slist* headerList_ = nullptr;
  char errorBuffer_[256] = {};
};

}  // namespace engine
