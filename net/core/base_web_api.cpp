/*
 * Turns a request builder into a sent request and a promise for its reply. Common query values are
 * added first, then the engine request is built with an encrypted body, and a hub takes it over.
 * The transport calls back through onReqSend just before sending, which is when the timestamp and
 * signature are added. Encryption failures are logged and do not stop the send.
 */
#include "net/core/base_web_api.h"

#include <optional>

#include "engine/base/base64.h"
#include "engine/base/log.h"
#include "net/core/device_info.h"
#include "net/core/sync_request_hub.h"

namespace NetLayer {

std::shared_ptr<BaseHttpClient> BaseWebApi::Client() {
  // Has to live in a shared_ptr, because BaseHttpClient::Request calls shared_from_this.
  if (!m_client) m_client = std::make_shared<BaseHttpClient>();
  return m_client;
}

std::shared_ptr<MultiRequestHub> BaseWebApi::ReqHub() {
  if (!m_reqHub) m_reqHub = std::make_shared<MultiRequestHub>(kMaxRequests);
  return m_reqHub;
}

engine::Promise<WebResponse> BaseWebApi::Send(RequestBuilder builder) { return SendPrepared(builder); }

engine::Promise<WebResponse> BaseWebApi::SendPrepared(RequestBuilder& builder) {
  // Must come before CreateWebRequest, which builds the request from the builder's query values.
  PrepareBuilder(builder);
  WebRequest::Ptr request = builder.CreateWebRequest(Prefix(), TimeOut());
  // The hooks may run after this API is gone, so they hold a weak pointer and do nothing once it
  // has expired.
  std::weak_ptr<BaseWebApi*> alive = alive_;
  request->onReqSend = [alive](const WebRequest::Ptr& sending, std::int64_t timestamp) {
    if (auto api = alive.lock()) (*api)->OnRequestSend(sending, timestamp);
  };
  request->AssembleKilnWebRequest = [alive](const WebRequest::Ptr& building, bool retry) {
    if (auto api = alive.lock()) (*api)->AssembleKilnWebRequest(building, retry);
  };
  AssembleKilnWebRequest(request, false);
  request->promise = engine::Promise<WebResponse>();
  engine::Promise<WebResponse> promise = request->promise;
  // Synchronous requests go through the single shared hub; others use this API's own hub, created
  // with kMaxRequests.
  if (builder.Sync()) {
    SyncRequestHub::Instance().HandleSend(Client(), request);
  } else {
    ReqHub()->HandleSend(Client(), request);
  }
  return promise;
}

// Keeps an exception in the reply step from reaching the caller; result then holds whatever was
// set before the throw.
void BaseWebApi::RunReplyStep(const RequestBuilder& builder, const WebResponse& response, WebApiResult& result) {
  try {
    HandleResp(builder, response, result);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("web api: reply step failed: ") + e.what());
  }
}

void BaseWebApi::AssembleKilnWebRequest(const WebRequest::Ptr& webRequest, bool retry) {
  AssembleWithBody(webRequest, retry, BodyForm::RawDes);
}

// A first attempt creates the engine request and encrypts the body; a retry keeps both and only
// sets the URL and headers again. Only a POST with a non-empty body gets upload data.
void BaseWebApi::AssembleWithBody(const WebRequest::Ptr& webRequest, bool retry, BodyForm form, bool jsonHeaders) {
  if (!retry) {
    webRequest->request = std::make_shared<engine::WebRequest>(std::string(), webRequest->method);
    const std::string body = webRequest->BodyText();
    if (webRequest->method == "POST" && !body.empty()) {
      engine::Result<engine::Bytes> cipher = HttpUtils::EncryptString(body, DesKey());
      if (!cipher) {
        engine::Log::Error("web api: body not sent: " + cipher.ErrorText());
      } else if (form == BodyForm::RawDes) {
        webRequest->request->SetUploadData(std::move(cipher).Value());
      } else if (form == BodyForm::UrlSafeDesText) {
        webRequest->request->SetUploadData(engine::ToBytes(HttpUtils::UrlBase64Encoding(*cipher)));
      } else {
        webRequest->request->SetUploadData(engine::ToBytes(engine::Base64Encode(*cipher)));
      }
    }
  }
  engine::WebRequest& http = *webRequest->request;
  // Starts again from the plain URL, so a timestamp added for an earlier attempt does not pile up.
  http.SetUrl(webRequest->url);
  if (jsonHeaders) {
    http.SetRequestHeader("Content-Type", "application/json");
    http.SetRequestHeader("Accept", "application/json");
  }
  for (const auto& [name, value] : webRequest->headers) http.SetRequestHeader(name, value);
}

// Changes only the engine request's URL. With timestamp 5, "a/b" becomes "a/b?timestamp=5" and
// "a/b?x=1" becomes "a/b?x=1&timestamp=5".
void BaseWebApi::AppendTimestamp(engine::WebRequest& http, std::int64_t timestamp) {
  const size_t mark = http.Url().find('?');
  const bool hasQuery = mark != std::string::npos && mark > 0;
  http.SetUrl(http.Url() + (hasQuery ? "&timestamp=" : "?timestamp=") + std::to_string(timestamp));
}

void BaseWebApi::OnRequestSend(const WebRequest::Ptr& request, std::int64_t timestamp) {
  engine::WebRequest& http = *request->request;
  // Comes before signing, so Signature is given a request that already carries its timestamp. An
  // empty header name turns signing off.
  AppendTimestamp(http, timestamp);
  const std::string header = SignHeader();
  if (!header.empty()) http.SetRequestHeader(header, HttpUtils::Signature(*request, SignKey()));
}

std::string BaseWebApi::DeviceInfo() {
  // One record for the whole run, whichever API reads it first.
  static const std::string deviceInfo = [] {
    PlatformDeviceFacts facts;
    return BuildDeviceInfo(facts);
  }();
  return deviceInfo;
}

// Returns an empty string on failure, so the "device" query value is still set, only empty.
std::string BaseWebApi::DeviceInfo4Encrypt() {
  engine::Result<std::string> text = HttpUtils::UrlBase64EncodingWithDES(DeviceInfo(), DesKey());
  if (!text) {
    engine::Log::Error("web api: device record not sent: " + text.ErrorText());
    return {};
  }
  return std::move(text).Value();
}

void BaseWebApi::PrepareBuilder(RequestBuilder& builder) { AddBaseQuery(builder, "api_key"); }

void BaseWebApi::AddBaseQuery(RequestBuilder& builder, const std::string& apiKeyName) {
  builder.SetQuery(apiKeyName, ApiKey());
  builder.SetQuery("device", DeviceInfo4Encrypt());
  AddConditions(builder);
}

// Unlike the device record, conditions that are null or cannot be encrypted are left out of the
// query altogether.
void BaseWebApi::AddConditions(RequestBuilder& builder) {
  if (builder.Conditions().is_null()) return;
  engine::Result<std::string> conditions =
      HttpUtils::UrlBase64EncodingWithDES(engine::ToCompactJson(builder.Conditions()), DesKey());
  if (conditions) {
    builder.SetQuery("conditions", std::move(conditions).Value());
  } else {
    engine::Log::Error("web api: conditions not sent: " + conditions.ErrorText());
  }
}

// By default the reply step leaves result untouched.
void BaseWebApi::HandleResp(const RequestBuilder& /*builder*/, const WebResponse& /*response*/,
                            WebApiResult& /*result*/) {}

}  // namespace NetLayer
