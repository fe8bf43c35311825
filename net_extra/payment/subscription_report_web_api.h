#pragma once
// The client of the subscription reports: it reports a store subscription and queries its state.
// Bodies travel as URL-safe Base64 of their DES ciphertext; replies are standard Base64 of DES,
// possibly inside double quotes.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/base/json.h"
#include "engine/base/promise.h"
#include "net/core/config_web_api.h"
#include "net_extra/payment/payment_records.h"

namespace Scripts::PaymentGateway {

class SubscriptionReportWebApi : public NetLayer::ConfigWebApi {
 public:
  SubscriptionReportWebApi(std::shared_ptr<Network::Config::ServerPrefixCfg> cfg, std::string accountId)
      : ConfigWebApi(std::move(cfg)), acountId(std::move(accountId)) {}

  /// Whether the server took the report.
  engine::Promise<bool> ReportOrder(const std::string& orderId, const std::string& token, const std::string& productId);
  /// (status, statusDays) of the subscription; (0, 0) on failure.
  engine::Promise<std::pair<int, int>> QueryOrder(const std::string& orderId, const std::string& token,
                                                  const std::string& productId);

  /// The app and device facts every report carries, read once for the client's life.
  const engine::Json& Phead();

  std::string SignHeader() override { return "X-Signature"; }
  void AssembleKilnWebRequest(const NetLayer::WebRequest::Ptr& webRequest, bool retry) override;
  /// For a POST, the body as JSON text; no header, no query.
  void PrepareBuilder(NetLayer::RequestBuilder& builder) override;
  void HandleResp(const NetLayer::RequestBuilder& builder, const NetLayer::WebResponse& response,
                  NetLayer::WebApiResult& result) override;

 private:
  engine::Promise<SubscriptionReportResponse> Post(std::string path, bool indicator, const std::string& orderId,
                                                   const std::string& token, const std::string& productId);

  std::string acountId;
  std::optional<engine::Json> phead;
};

}  // namespace Scripts::PaymentGateway
