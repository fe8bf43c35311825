/*
 * Sends pre-orders and payment checks to the gateway and narrows its replies for the caller. Each
 * operation goes through Post, PrepareBuilder wraps the body behind the device record, and
 * HandleResp decodes the reply into the envelope. The PayPal calls then give a code or a record
 * through CodeOr, while the Google calls drop the code.
 */
#include "net_extra/payment/pay_gateway_web_api.h"

#include "net/core/json_helper.h"
#include "net_extra/common/reply_reading.h"

namespace NetLayer::Payment {
namespace {

constexpr std::string_view kErrorTag = "PayGateway_";

// The first member is filled only on failure, so callers should test it to tell the two cases
// apart.
template <typename T>
std::pair<std::optional<std::string>, std::optional<T>> CodeOr(const PayGatewayResponse& reply) {
  if (!reply.bOk) return {reply.code, std::nullopt};
  return {std::nullopt, Extra::ObjectAs<T>(reply.data)};
}

}  // namespace

// The parameters come in a different order from the fields: product_id and body stand before
// currency_code. Assigning by name keeps them apart, and return_url stays empty.
PreOrderInfo PreOrderInfo::parseGoogle(std::string tran_purpose, std::int64_t amount, std::string product_id,
                                       std::string body, std::string currency_code, std::string detail,
                                       std::map<std::string, engine::Json> attach_info) {
  PreOrderInfo info;
  info.tran_purpose = std::move(tran_purpose);
  info.amount = amount;
  info.product_id = std::move(product_id);
  info.body = std::move(body);
  info.currency_code = std::move(currency_code);
  info.detail = std::move(detail);
  info.attach_info = std::move(attach_info);
  return info;
}

VerifyOrderInfo VerifyOrderInfo::parseGoogle(std::string tran_id, std::string order_id, std::string token,
                                             std::string price, std::string package_name) {
  // This is filled by position, in the order of the struct's fields and not of the parameters. All
  // five are strings, so reordering the fields would still compile but put values in the wrong
  // place.
  return VerifyOrderInfo{std::move(tran_id), std::move(order_id), std::move(package_name), std::move(token),
                         std::move(price)};
}

engine::Bytes PayGatewayWebApi::DesKey() {
  // The key is derived on first use and then kept, so a later change of the key text has no effect
  // on this object.
  if (!m_desKey) m_desKey = HttpUtils::getDESKeyToBytesLength(DesKeyStr());
  return *m_desKey;
}

void PayGatewayWebApi::PrepareBuilder(RequestBuilder& builder) {
  builder.SetRequestHeader("X-Crypto", "des");
  builder.SetRequestHeader("X-Account-Id", acountId);
  builder.SetQuery("client_id", ApiKey());
  // Only a POST gets the device record and a text body. The base's own preparation is not called,
  // which is why client_id is set here.
  if (builder.Method() == "POST") builder.SetBody(engine::ToCompactJson(Extra::BodyBehindDevice(DeviceInfo(), builder.Body())));
}

void PayGatewayWebApi::HandleResp(const RequestBuilder& builder, const WebResponse& response, WebApiResult& result) {
  if (auto* reply = dynamic_cast<PayGatewayResponse*>(&result)) {
    Extra::ReadCryptoEnvelope(response, DesKey(), std::string(kErrorTag) + builder.Path(), *reply);
  }
}

engine::Promise<PayGatewayResponse> PayGatewayWebApi::Post(std::string path, engine::Json body, bool sync) {
  RequestBuilder builder = RequestBuilder::Create(std::move(path), "POST");
  builder.SetSync(sync).SetBody(std::move(body));
  return Send<PayGatewayResponse>(std::move(builder));
}

engine::Promise<std::pair<std::optional<std::string>, std::optional<PreOrderResp>>> PayGatewayWebApi::GetOrderId(
    const PreOrderInfo& info) {
  return Post("/api/v2/paypal/preorder", engine::ToJson(info), true).Then(CodeOr<PreOrderResp>);
}

engine::Promise<std::pair<std::optional<std::string>, std::optional<PayVerifyResp>>> PayGatewayWebApi::VerifyOrder(
    const std::string& transId) {
  return Post("/api/v2/paypal/verification/product", {{"tran_id", transId}}, true).Then(CodeOr<PayVerifyResp>);
}

engine::Promise<std::optional<PreOrderResp>> PayGatewayWebApi::GetOrderIdForGoogle(const PreOrderInfo& info) {
  return Post("/api/v2/google/preorder", engine::ToJson(info), false).Then([](const PayGatewayResponse& reply) {
    // The caller gets no code from this one, just an order or none.
    return reply.bOk ? Extra::ObjectAs<PreOrderResp>(reply.data) : std::nullopt;
  });
}

engine::Promise<bool> PayGatewayWebApi::VerifyOrderForGoogle(const VerifyOrderInfo& info) {
  return Post("/api/v2/google/verification/product", engine::ToJson(info), false)
      .Then([](const PayGatewayResponse& reply) {
        if (!reply.bOk) return false;
        engine::Result<bool> paid = JsonHelper::optBoolean(*reply.data, "pay_success");
        // A "pay_success" that is missing or can't be read as a flag counts as not paid.
        return paid && *paid;
      });
}

}  // namespace NetLayer::Payment
