/*
 * Reports subscription purchases and asks for their state. ReportOrder and QueryOrder both go
 * through Post, which joins the cached header object from Phead with the purchase. HandleResp
 * decodes the reply into a SubscriptionReportResponse, and each operation then takes a flag or two
 * numbers from it.
 */
#include "net_extra/payment/subscription_report_web_api.h"

#include "engine/core/application.h"
#include "net/core/app_face.h"
#include "net/core/device_facts.h"
#include "net/core/json_helper.h"
#include "net_extra/common/reply_reading.h"

namespace Scripts::PaymentGateway {
namespace {

using NetLayer::HttpUtils;
using NetLayer::JsonHelper;

constexpr std::string_view kErrorTag = "PayGateway_";

}  // namespace

const engine::Json& SubscriptionReportWebApi::Phead() {
  // Built on first use and kept for the life of this object, so the user id and country stay as
  // they were then. The language and platform are fixed values and not read from the device.
  if (!phead) {
    NetLayer::PlatformDeviceFacts facts;
    phead = engine::Json{{"pkgname", engine::Application::identifier()},
                         {"country", facts.GetCountryCode()},
                         {"zeloid", acountId},
                         {"aid", NetLayer::AppFace::Instance().GetUserId()},
                         {"lang", "en"},
                         {"platform", "ANDROID"},
                         {"vcode", facts.GetVersionCode()},
                         {"vnamen", engine::Application::version()}};
  }
  return *phead;
}

void SubscriptionReportWebApi::AssembleKilnWebRequest(const NetLayer::WebRequest::Ptr& webRequest, bool retry) {
  // Sets the form in which the body travels; the assembling itself is left to the shared
  // AssembleWithBody.
  AssembleWithBody(webRequest, retry, BodyForm::UrlSafeDesText);
}

void SubscriptionReportWebApi::PrepareBuilder(NetLayer::RequestBuilder& builder) {
  if (builder.Method() == "POST" && builder.Body().is_object()) builder.SetBody(engine::ToCompactJson(builder.Body()));
}

// Three kinds of failure can be told apart afterwards. A transport failure has a numeric code, a
// refusal has the server's code and message if it sent them, and an unreadable reply leaves both
// empty.
void SubscriptionReportWebApi::HandleResp(const NetLayer::RequestBuilder& builder,
                                          const NetLayer::WebResponse& response, NetLayer::WebApiResult& result) {
  auto* reply = dynamic_cast<SubscriptionReportResponse*>(&result);
  const engine::WebRequest* http = NetLayer::Extra::HttpOf(response);
  if (!reply) return;
  // Must come before http is dereferenced below. This is the one case that is uploaded as an
  // error; refusals by the server are not.
  if (response.action != NetLayer::RespAction::TRUE || !http) {
    reply->code = std::to_string(NetLayer::Extra::kTransportFailure);
    HttpUtils::UploadError(std::string(kErrorTag) + builder.Path(),
                           std::string_view(NetLayer::Extra::TransportFailureText(response)));
    return;
  }
  std::optional<std::string> text = NetLayer::Extra::DecodeQuotedDes(http->Text(), DesKey());
  // Parsing runs only if decoding gave text, so one test of `object` covers both failures.
  std::optional<engine::Json> object = text ? NetLayer::Extra::ParseObject(*text) : std::nullopt;
  if (!object) return;
  engine::Result<int> success = JsonHelper::optInt(*object, "success");
  // Only the number 1 means success. A missing "success" or another number falls through to
  // "errorResult".
  if (success && *success == 1) {
    reply->bOk = true;
    // The whole object is moved in, not just its "data" member, which QueryOrder looks up itself.
    reply->data = std::move(object);
    return;
  }
  if (std::optional<engine::Json> error = JsonHelper::getJson(*object, "errorResult"); error && error->is_object()) {
    reply->errMsg = JsonHelper::optString(*error, "message").value_or("");
    reply->code = JsonHelper::optString(*error, "code").value_or("");
  }
}

engine::Promise<SubscriptionReportResponse> SubscriptionReportWebApi::Post(std::string path, bool indicator,
                                                                           const std::string& orderId,
                                                                           const std::string& token,
                                                                           const std::string& productId) {
  NetLayer::RequestBuilder builder = NetLayer::RequestBuilder::Create(std::move(path), "POST");
  // The package name is the running app's own identifier, so callers pass just the order, the
  // token and the product.
  builder.SetSync(true).SetIndicator(indicator).SetBody({{"phead", Phead()},
                                                         {"subscription",
                                                          {{"orderId", orderId},
                                                           {"token", token},
                                                           {"packageName", engine::Application::identifier()},
                                                           {"productId", productId}}}});
  return Send<SubscriptionReportResponse>(std::move(builder));
}

engine::Promise<bool> SubscriptionReportWebApi::ReportOrder(const std::string& orderId, const std::string& token,
                                                            const std::string& productId) {
  return Post("/ISO1865003", false, orderId, token, productId).Then([](const SubscriptionReportResponse& reply) {
    return reply.bOk;
  });
}

// Gives (status, days). A reply with status 2 and statusDays 5 becomes {2, 5}, and without
// statusDays {2, 0}. A failed call gives {0, 0}, the same as a reply that really holds two zeros.
engine::Promise<std::pair<int, int>> SubscriptionReportWebApi::QueryOrder(const std::string& orderId,
                                                                          const std::string& token,
                                                                          const std::string& productId) {
  return Post("/ISO1865004", true, orderId, token, productId).Then([](const SubscriptionReportResponse& reply) {
    if (!reply.bOk) return std::pair{0, 0};
    // The dereference relies on HandleResp setting `data` whenever it sets bOk.
    std::optional<engine::Json> data = JsonHelper::getJson(*reply.data, "data");
    if (!data || !data->is_object()) return std::pair{0, 0};
    engine::Result<int> status = JsonHelper::optInt(*data, "status");
    engine::Result<int> days = JsonHelper::optInt(*data, "statusDays");
    return std::pair{status ? *status : 0, days ? *days : 0};
  });
}

}  // namespace Scripts::PaymentGateway
