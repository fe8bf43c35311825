#pragma once
// Fluent description of one call: method, path, query, body, headers, time-out and the flags that
// choose the hub and the retry behaviour. The web API template turns it into a WebRequest.
#include <concepts>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/format.h"
#include "engine/base/json.h"
#include "net/core/ordered_text_map.h"
#include "net/core/web_request.h"

namespace NetLayer {

/// One call's description (see the file's head).
class RequestBuilder {
 public:
  static RequestBuilder Create(std::string path, std::string method);

  RequestBuilder& SetMethod(std::string method);
  /// Sets the path below the API's prefix (a whole URL for an API without prefix).
  RequestBuilder& SetUrl(std::string path);
  /// Stores a query pair; a key already present keeps its place and takes the new value.
  RequestBuilder& SetQuery(std::string key, std::string value);
  RequestBuilder& SetQuery(std::string key, const char* value) { return SetQuery(std::move(key), std::string(value)); }
  /// Stores the invariant text form of a number or a boolean ("True", "False").
  template <typename T>
    requires(std::integral<T> || std::floating_point<T>)
  RequestBuilder& SetQuery(std::string key, T value) {
    return SetQuery(std::move(key), engine::Format("{0}", value));
  }
  /// Sets a header; one of the same name keeps its place and takes the new value.
  RequestBuilder& SetRequestHeader(std::string name, std::string value);
  /// Sets the body; a null body is ignored. A JSON text (string node) is what gets sent.
  RequestBuilder& SetBody(engine::Json body);
  /// A filter object, sent enciphered as the query key "conditions".
  RequestBuilder& SetConditions(engine::Json conditions);
  /// Seconds; 0 means the API's own time-out applies.
  RequestBuilder& SetTimeOut(float seconds);
  /// Shows the busy indicator while the call runs.
  RequestBuilder& SetIndicator(bool on);
  /// Sends through the one-at-a-time hub instead of the parallel one.
  RequestBuilder& SetSync(bool on);
  /// On the one-at-a-time hub, a failure asks the player the retry question instead of failing at once.
  RequestBuilder& SetInterrupt(bool on);
  /// Lets the player leave the game from that question.
  RequestBuilder& SetAllowExit(bool on);
  /// A declined retry ends the call as cancelled rather than failed.
  RequestBuilder& SetSyncCancelable(bool on);
  /// A flag kept for callers; nothing sets or reads it yet.
  RequestBuilder& SetTokenAuth(bool on);

  const std::string& Method() const { return method_; }
  const std::string& Path() const { return path_; }
  /// The path, and when the query has pairs "?" and them as key=value joined by "&" in insertion
  /// order. Keys and values go out as their text, escaped only where a byte would change the query's
  /// structure (EscapeQueryText); the signature covers the query as sent.
  std::string Url() const;
  const engine::Json& Conditions() const { return conditions_; }
  const engine::Json& Body() const { return body_; }
  const OrderedTextMap& Query() const { return queryStr_; }
  const OrderedTextMap& Headers() const { return headers_; }
  float TimeOut() const { return timeout_; }
  bool Sync() const { return sync_; }
  bool TokenAuth() const { return tokenAuth_; }

  /// A request to prefix + Url(): the builder's method, body and headers, its time-out when above 0
  /// (else `timeout`), and its flags.
  WebRequest::Ptr CreateWebRequest(std::string_view prefix, float timeout) const;

 private:
  std::string method_;
  std::string path_;
  engine::Json conditions_;
  OrderedTextMap queryStr_;
  engine::Json body_;
  OrderedTextMap headers_;
  float timeout_ = 0;
  bool bIndicator_ = false;
  bool sync_ = false;
  bool bInterrupt_ = false;
  bool allowExit_ = false;
  bool bSyncCancelable_ = false;
  bool tokenAuth_ = false;
};

/// Percent-escapes the bytes that would change the query's structure or break the request line:
/// "&", "=", "#", "%", "+", space, control and non-ASCII bytes, and those a URL may not hold
/// ("\"", "<", ">", "\\", "^", "`", "{", "|", "}"). The rest, commas included, stays as written.
std::string EscapeQueryText(std::string_view text);

}  // namespace NetLayer
