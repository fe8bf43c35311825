#pragma once
// The template of every server API: prepare the builder, build the request, sign it at each send,
// hand it to a hub, and turn the reply into the API's result record. Each API overrides the steps
// it does differently.
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "engine/base/bytes.h"
#include "engine/base/promise.h"
#include "net/core/app_face.h"
#include "net/core/base_http_client.h"
#include "net/core/http_utils.h"
#include "net/core/multi_request_hub.h"
#include "net/core/request_builder.h"
#include "net/core/web_request.h"

namespace NetLayer {

/// Base of every API's result record: the transport result it was made from. A record starts at
/// its failure defaults; the API's reply step fills it from a good reply.
struct WebApiResult {
  virtual ~WebApiResult() = default;
  WebResponse srcResponse;
};

/// The base of every web API: sending through a hub, the wire values, the request assembly.
class BaseWebApi {
 public:
  /// Requests per API in flight at once on its parallel hub.
  static constexpr int kMaxRequests = 8;

  BaseWebApi() = default;
  virtual ~BaseWebApi() = default;
  BaseWebApi(const BaseWebApi&) = delete;
  BaseWebApi& operator=(const BaseWebApi&) = delete;

  /// Sends a call; the promise resolves with the transport's outcome.
  engine::Promise<WebResponse> Send(RequestBuilder builder);

  /// Sends a call; the promise resolves with the API's record of the reply, made by HandleResp for
  /// every outcome. It always resolves, also when the API is gone before the reply.
  template <std::derived_from<WebApiResult> T>
    requires std::default_initializable<T>
  engine::Promise<T> Send(RequestBuilder builder) {
    engine::Promise<T> result;
    engine::Promise<WebResponse> sent = SendPrepared(builder);
    std::weak_ptr<BaseWebApi*> alive = alive_;
    sent.Then([alive, result, builder = std::move(builder)](const WebResponse& response) {
          T record;
          record.srcResponse = response;
          const FlowContext& flags = response.request->GetFlowContext();
          if (flags.bSync && flags.bIndicator) AppFace::Instance().ShowIndicator(false);
          if (auto api = alive.lock()) (*api)->RunReplyStep(builder, response, record);
          result.Resolve(std::move(record));
        })
        .Catch(HttpUtils::LogException);
    return result;
  }

  /// The HTTP client and the parallel hub, each made on first use unless set.
  std::shared_ptr<BaseHttpClient> Client();
  void SetClient(std::shared_ptr<BaseHttpClient> client) { m_client = std::move(client); }
  std::shared_ptr<MultiRequestHub> ReqHub();
  void SetReqHub(std::shared_ptr<MultiRequestHub> hub) { m_reqHub = std::move(hub); }

  // The wire values; the base has none.
  virtual std::string Prefix() { return {}; }
  virtual int CID() { return 0; }
  virtual std::string ApiKey() { return {}; }
  virtual engine::Bytes DesKey() { return {}; }
  /// Name of the header that carries the signature; none means the base send hook signs nothing.
  virtual std::string SignHeader() { return {}; }
  virtual std::string SignKey() { return {}; }
  /// Seconds; 0 means no time-out.
  virtual float TimeOut() { return 0; }

  /// Builds (retry false) or rebuilds the engine request: a raw DES body for a POST with a text
  /// body, then URL, JSON "Content-Type" and "Accept", and the builder's headers over those.
  virtual void AssembleKilnWebRequest(const WebRequest::Ptr& webRequest, bool retry);
  /// Before each transfer: appends the timestamp query and sets the signature header.
  virtual void OnRequestSend(const WebRequest::Ptr& request, std::int64_t timestamp);
  /// The device record's JSON, built on the first read in the process and kept.
  virtual std::string DeviceInfo();
  /// URL-safe Base64 of the DES encryption of DeviceInfo; empty when the key cannot encrypt.
  virtual std::string DeviceInfo4Encrypt();
  /// Adds the base query after the call's own keys: api_key, device and, with a conditions
  /// object, conditions.
  virtual void PrepareBuilder(RequestBuilder& builder);
  /// Fills the API's record from the reply; the base leaves it at its defaults.
  virtual void HandleResp(const RequestBuilder& builder, const WebResponse& response, WebApiResult& result);

 protected:
  /// The API as its replies reach it: expired once the API is gone.
  std::weak_ptr<BaseWebApi*> Alive() const { return alive_; }
  /// How a text body goes on the wire.
  enum class BodyForm {
    /// The DES ciphertext bytes.
    RawDes,
    /// The UTF-8 bytes of the URL-safe Base64 of the ciphertext.
    UrlSafeDesText,
    /// The UTF-8 bytes of the standard Base64 (padded) of the ciphertext.
    Base64DesText,
  };
  /// Builds (retry false) or rebuilds the engine request: for a POST with a text body the upload
  /// bytes in `form` (kept on a rebuild), then the URL, with `jsonHeaders` "Content-Type" and
  /// "Accept" as application/json, and the builder's headers over those.
  void AssembleWithBody(const WebRequest::Ptr& webRequest, bool retry, BodyForm form, bool jsonHeaders = true);
  /// The base query under the API's name for the key query: key, device and, with a conditions
  /// object, conditions.
  void AddBaseQuery(RequestBuilder& builder, const std::string& apiKeyName);
  /// The builder's conditions object as the enciphered "conditions" query; nothing without one.
  void AddConditions(RequestBuilder& builder);
  /// Appends "timestamp" to the engine request's URL, after "&" or "?" as it has a query or not.
  static void AppendTimestamp(engine::WebRequest& http, std::int64_t timestamp);
  /// Expires when the API is destroyed; continuations that reach back into the API check it first.
  std::weak_ptr<BaseWebApi*> AliveToken() const { return alive_; }

 private:
  engine::Promise<WebResponse> SendPrepared(RequestBuilder& builder);
  // Runs HandleResp; an exception from a reply step stops there and the record keeps what it had.
  void RunReplyStep(const RequestBuilder& builder, const WebResponse& response, WebApiResult& result);

  std::shared_ptr<BaseHttpClient> m_client;
  std::shared_ptr<MultiRequestHub> m_reqHub;
  // Requests' callbacks reach the API through this and find it expired once the API is gone.
  std::shared_ptr<BaseWebApi*> alive_ = std::make_shared<BaseWebApi*>(this);
};

}  // namespace NetLayer
