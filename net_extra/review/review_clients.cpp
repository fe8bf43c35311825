/*
 * Four small clients that each send one request and reduce the reply to a pair. Three of them
 * describe the device once, on first use, and keep that description for their lifetime. The IP
 * region client sends no device facts and proves itself with a signed query. Each HandleResp fills
 * a typed record from the raw response, and the continuation in the matching Get method then picks
 * out what callers need. Failures are reported through the values in the pair, so callers must
 * check those.
 */
#include "net_extra/review/review_clients.h"

#include <charconv>

#include "engine/base/log.h"
#include "engine/core/application.h"
#include "framework/core/kiln2_platform.h"
#include "net/core/device_facts.h"
#include "net/core/json_helper.h"
#include "net_extra/common/reply_reading.h"

namespace NetLayer {
namespace {

// "{url}?{key}=..." or "{url}&{key}=..." as the URL has a query after its first character or not.
std::string Joiner(const std::string& url) {
  // "/p?a=1" gives "&" and "/p" gives "?". A question mark in first place does not count.
  const size_t mark = url.find('?');
  return mark != std::string::npos && mark > 0 ? "&" : "?";
}

}  // namespace

// Review state.

const engine::Json& ReviewStateWebApi::Device() {
  // Built once, so a SIM or language change during the client's life does not show in later
  // requests.
  if (!device_) {
    PlatformDeviceFacts facts;
    std::string sim = facts.GetSimCountryIso();
    auto lower = [](std::string text) {
      // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
      // plain char can hold.
      for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return text;
    };
    // The SIM country wins, then the country code, then the system language; each step runs only
    // while the text is still empty. With no SIM and country code "US", the value sent is "us".
    if (sim.empty()) sim = lower(facts.GetCountryCode());
    if (sim.empty()) sim = lower(facts.GetSystemLanguage());
    device_ = engine::Json{{"app_version", facts.GetVersionCode()},
                           {"device_type", 1},
                           {"phone_model", facts.GetPhoneModel()},
                           {"system_version", facts.GetSystemVersionName()},
                           {"device_id", facts.GetDeviceId()},
                           {"package_name", Kiln2Platform::GetAppleId()},
                           {"sim_country", sim},
                           {"language", facts.GetSystemLanguage()},
                           {"zone", facts.GetTimeZoneDisplay()},
                           {"cid", CID()},
                           {"channel", "200"}};
  }
  return *device_;
}

engine::Promise<std::pair<bool, bool>> ReviewStateWebApi::GetStatus() {
  RequestBuilder builder = RequestBuilder::Create("/ISO1950001", "POST");
  builder.SetBody({{"device", Device()}});
  return Send<CommonResponse>(std::move(builder)).Then([](const CommonResponse& reply) {
    if (reply.code != 0) return std::pair{false, false};
    // Missing data counts as state 0, and an unreadable state also ends as false. Code 0 with
    // state 1 gives (true, true), code 0 without data gives (true, false), and code 5 gives
    // (false, false).
    engine::Result<int> state = reply.data && reply.data->is_object() ? JsonHelper::optInt(*reply.data, "state")
                                                                      : engine::Result<int>(0);
    return std::pair{true, state && *state == 1};
  });
}

// Version.

std::string VersionWebApi::DeviceInfo() {
  // An empty string marks the text as not built yet. The JSON text is never empty, so this branch
  // runs once.
  if (deviceInfo_.empty()) {
    PlatformDeviceFacts facts;
    deviceInfo_ = engine::ToCompactJson(engine::Json{{"version_number", facts.GetVersionCode()},
                                                     {"channel", "200"},
                                                     {"country", facts.GetCountryCode()},
                                                     {"aid", facts.GetDeviceId()},
                                                     {"lang", facts.GetSystemLanguage()},
                                                     {"source", 1},
                                                     {"gp", true}});
  }
  return deviceInfo_;
}

void VersionWebApi::PrepareBuilder(RequestBuilder& builder) {
  // The base PrepareBuilder is not called, so this override adds just two query values and one
  // header.
  builder.SetQuery("app_key", ApiKey());
  builder.SetQuery("device", DeviceInfo4Encrypt());
  builder.SetRequestHeader("X-Encrypt-Device", "1");
}

void VersionWebApi::HandleResp(const RequestBuilder& /*builder*/, const WebResponse& response, WebApiResult& result) {
  auto* record = dynamic_cast<VersionResponse*>(&result);
  if (!record) return;
  const engine::WebRequest* http = Extra::HttpOf(response);
  // Failures are sorted from the outside in: no usable response first, then a bad HTTP status. The
  // null test on http must come before its response code is read below.
  if (response.action != RespAction::TRUE || !http) {
    record->error_code = Extra::kTransportFailure;
    return;
  }
  if (!Extra::IsHttpOk(response)) {
    // The HTTP status doubles as the error code, so a 404 reaches the caller as 404.
    record->error_code = http->ResponseCode();
    return;
  }
  // Zero means the exchange worked, not that a version was read: a body that is no JSON object
  // leaves the version empty. Callers should test the optional as well as the code.
  record->error_code = 0;
  if (std::optional<engine::Json> version = Extra::ParseObject(http->Text())) {
    record->version = Extra::MapJson<Version>(*version);
  }
}

engine::Promise<std::pair<std::int64_t, std::optional<Version>>> VersionWebApi::GetVersion() {
  return Send<VersionResponse>(RequestBuilder::Create("/api/v4/product/versions", "GET"))
      .Then([](const VersionResponse& reply) { return std::pair{reply.error_code, reply.version}; });
}

// IP type.

const engine::Json& GranaryWebApi::Phead() {
  // Kept after the first call, including the advertising id, so every request of this client
  // carries the same facts.
  if (!phead_) {
    PlatformDeviceFacts facts;
    phead_ = engine::Json{{"udid", facts.GetDeviceId()},
                          {"cversion", facts.GetVersionCode()},
                          {"country", facts.GetCountryCode()},
                          {"lang", facts.GetSystemLanguage()},
                          {"model", facts.GetPhoneModel()},
                          {"system", facts.GetOperatingSystem()},
                          {"adid", Kiln2Platform::GetAdvertisingId(false)},
                          {"androidid", "android_id"},
                          {"pkgName", facts.GetPackageName()},
                          {"platform", "ANDROID"}};
  }
  return *phead_;
}

void GranaryWebApi::AssembleKilnWebRequest(const WebRequest::Ptr& webRequest, bool retry) {
  AssembleWithBody(webRequest, retry, BodyForm::UrlSafeDesText, false);
}

void GranaryWebApi::OnRequestSend(const WebRequest::Ptr& request, std::int64_t timestamp) {
  engine::WebRequest& http = *request->request;
  // The time must be on the URL before the signature is taken, because Signature receives the
  // request as it stands at that moment.
  http.SetUrl(http.Url() + Joiner(http.Url()) + "requestTime=" + std::to_string(timestamp));
  http.SetRequestHeader(SignHeader(), HttpUtils::Signature(*request, SignKey()));
}

void GranaryWebApi::PrepareBuilder(RequestBuilder& builder) {
  builder.SetRequestHeader("Content-Type", "application/json");
  // The body becomes text here so that AssembleKilnWebRequest has a string to encrypt.
  if (builder.Body().is_object()) builder.SetBody(engine::ToCompactJson(builder.Body()));
}

void GranaryWebApi::HandleResp(const RequestBuilder& /*builder*/, const WebResponse& response, WebApiResult& result) {
  auto* record = dynamic_cast<GranaryResponse*>(&result);
  if (!record || !Extra::IsHttpOk(response)) return;
  // Undoes the reply's wrapping first and parses second; a failure in either step ends the method.
  std::optional<std::string> text = Extra::DecodeQuotedDes(Extra::HttpOf(response)->Text(), DesKey());
  std::optional<engine::Json> object = text ? Extra::ParseObject(*text) : std::nullopt;
  if (!object) return;
  engine::Result<int> code = JsonHelper::optInt(*object, "errorCode");
  engine::Result<int> data = JsonHelper::optInt(*object, "data");
  // Both numbers are required, while a missing message becomes empty text. Nothing is written
  // before this point, so a bad reply leaves the record as constructed and never half filled.
  if (!code || !data) return;
  record->code = *code;
  record->error_msg = JsonHelper::optString(*object, "message").value_or("");
  record->data = *data;
}

engine::Promise<std::pair<int, int>> GranaryWebApi::GetIpType() {
  RequestBuilder builder = RequestBuilder::Create("/ISO1819001", "POST");
  builder.SetBody({{"phead", Phead()}});
  return Send<GranaryResponse>(std::move(builder)).Then([](const GranaryResponse& reply) {
    // Only the second number carries the answer: code 0 with data 2 gives (0, 2), and code 7 gives
    // (0, 0).
    return std::pair{0, reply.code == 0 ? reply.data : 0};
  });
}

// IP region.

void IPBelongWebApi::OnRequestSend(const WebRequest::Ptr& request, std::int64_t timestamp) {
  engine::WebRequest& http = *request->request;
  // The timestamp is in milliseconds and the query uses whole seconds: 1700000000123 becomes
  // 1700000000. The same text goes into the hash and into "ts", since a server recomputing the
  // hash needs exactly the value that was signed.
  const std::string seconds = std::to_string(timestamp / 1000);
  const std::string sign = HttpUtils::MD5Encoding(ApiKey() + seconds + SignKey());
  http.SetUrl(http.Url() + Joiner(http.Url()) + "id=" + ApiKey() + "&ts=" + seconds + "&sign=" + sign);
}

// Deliberately empty, as it keeps the base's additions off this request; the query is built in
// OnRequestSend.
void IPBelongWebApi::PrepareBuilder(RequestBuilder& /*builder*/) {}

void IPBelongWebApi::HandleResp(const RequestBuilder& /*builder*/, const WebResponse& response, WebApiResult& result) {
  auto* record = dynamic_cast<IPBelongResponse*>(&result);
  if (!record || !Extra::IsHttpOk(response)) return;
  const std::string_view text = Extra::HttpOf(response)->Text();
  int code = 0;
  // The body must be one bare decimal number. "12" is accepted, while "12a", " 12", an empty body
  // and a number too large for int are rejected by the test below.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code);
  if (error != std::errc() || end != text.data() + text.size()) return;
  record->code = code;
  // Set last and only on success, so a genuine code 0 can be told from a failed request.
  record->bOK = true;
}

engine::Promise<std::pair<bool, int>> IPBelongWebApi::GetIPBelong() {
  RequestBuilder builder = RequestBuilder::Create("/api/v1", "GET");
  // Set on the builder, so the limit applies to this request alone.
  builder.SetTimeOut(kTimeOut);
  return Send<IPBelongResponse>(std::move(builder)).Then([](const IPBelongResponse& reply) {
    return std::pair{reply.bOK, reply.code};
  });
}

}  // namespace NetLayer
