#pragma once
// The client of the payment gateway: pre-orders and verifications of PayPal payments and Google
// Play purchases. Requests name the account and the client, carry the device record first in a DES
// body and are signed into "X-Signature".
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/base/promise.h"
#include "net/core/config_web_api.h"
#include "net_extra/payment/payment_records.h"

namespace NetLayer::Payment {

class PayGatewayWebApi : public ConfigWebApi {
 public:
  PayGatewayWebApi(std::shared_ptr<Network::Config::ServerPrefixCfg> cfg, std::string accountId)
      : ConfigWebApi(std::move(cfg)), acountId(std::move(accountId)) {}

  /// (none, the order) on success, else (the code, none).
  engine::Promise<std::pair<std::optional<std::string>, std::optional<PreOrderResp>>> GetOrderId(const PreOrderInfo& info);
  engine::Promise<std::pair<std::optional<std::string>, std::optional<PayVerifyResp>>> VerifyOrder(
      const std::string& transId);
  engine::Promise<std::optional<PreOrderResp>> GetOrderIdForGoogle(const PreOrderInfo& info);
  /// The reply's "pay_success"; false on failure.
  engine::Promise<bool> VerifyOrderForGoogle(const VerifyOrderInfo& info);

  /// The Base64 key form of the row's desKey, worked out once and kept.
  engine::Bytes DesKey() override;
  std::string SignHeader() override { return "X-Signature"; }
  /// The crypto and account headers, the client query, and for a POST the body behind the device.
  void PrepareBuilder(RequestBuilder& builder) override;
  void HandleResp(const RequestBuilder& builder, const WebResponse& response, WebApiResult& result) override;

 private:
  engine::Promise<PayGatewayResponse> Post(std::string path, engine::Json body, bool sync);

  std::string acountId;
};

}  // namespace NetLayer::Payment
