// The payment-gateway and subscription clients against the stand-in: requests as received (the
// account header, the client query, the device record first, the URL-safe body), records of the
// replies, and their failure answers and reports.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "net_extra/payment/pay_gateway_web_api.h"
#include "net_extra/payment/subscription_report_web_api.h"
#include "tests/net_extra/extra_fixture.h"

namespace NetLayer::test {
namespace {

using ::testing::ElementsAre;
using ::testing::Return;
using namespace NetLayer::Payment;
using Scripts::PaymentGateway::SubscriptionReportWebApi;

class PaymentTest : public ExtraTest {
 protected:
  void SetUp() override {
    ExtraTest::SetUp();
    RecordErrorReports();
    ON_CALL(*face, GetUserId()).WillByDefault(Return("user-12"));
  }
  void Next(const std::string& path, const std::string& reply) { server_->SetFixtureReply(path, reply, 1); }
};

TEST_F(PaymentTest, GatewayCallsSendTheAccountAndDeviceAndReadTheirReplies) {
  PayGatewayWebApi api(GameRow(11), "acct-3");
  PreOrderInfo order = PreOrderInfo::parseGoogle("coins", 199, "pack-1", "Coins", "USD", "500 coins", {{"level", 4}});
  EXPECT_FALSE(order.return_url);
  VerifyOrderInfo verify = VerifyOrderInfo::parseGoogle("G-1", "GO-1", "purchase-token", "1.99", "com.example");
  struct Case {
    const char* path;
    engine::Json body;
    std::function<void()> call;
  };
  const std::vector<Case> cases = {
      {"/api/v2/paypal/preorder", engine::ToJson(order),
       [&] {
         auto [code, resp] = Await(api.GetOrderId(order));
         EXPECT_FALSE(code);
         EXPECT_EQ(resp->redirect_url, "https://pay.example/T-1");
       }},
      {"/api/v2/paypal/verification/product", {{"tran_id", "T-1"}},
       [&] { EXPECT_TRUE(Await(api.VerifyOrder("T-1")).second->pay_success); }},
      {"/api/v2/google/preorder", engine::ToJson(order),
       [&] { EXPECT_EQ(Await(api.GetOrderIdForGoogle(order))->order_id, "GO-1"); }},
      {"/api/v2/google/verification/product", engine::ToJson(verify),
       [&] { EXPECT_TRUE(Await(api.VerifyOrderForGoogle(verify))); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    c.call();
    const backend::ReceivedRequest seen = Last();
    EXPECT_EQ(seen.status, 200);
    EXPECT_EQ(PathOf(seen), std::string("/paygateway") + c.path);
    EXPECT_THAT(QueryKeys(seen), ElementsAre("client_id", "timestamp"));
    EXPECT_EQ(Header(seen, "X-Account-Id"), "acct-3");
    EXPECT_EQ(Header(seen, "X-Crypto"), "des");
    engine::Json body = BodyOf(seen);
    EXPECT_EQ(body.begin().key(), "device");
    body.erase("device");
    EXPECT_EQ(body, c.body);
  }
  EXPECT_TRUE(errorReports.empty());

  Next("/paygateway/api/v2/paypal/preorder", "refused");
  EXPECT_EQ(Await(api.GetOrderId(order)).first, "AMOUNT_INVALID");
  Next("/paygateway/api/v2/paypal/preorder", "no-code");
  auto [code, resp] = Await(api.GetOrderId(order));
  EXPECT_EQ(code, "") << "a failure without a code";
  Next("/paygateway/api/v2/google/verification/product", "refused");
  EXPECT_FALSE(Await(api.VerifyOrderForGoogle(verify)));
  server_->SetFault("/paygateway/api/v2/paypal/verification/product", {backend::FaultMode::Drop, 0, 1});
  EXPECT_EQ(Await(api.VerifyOrder("T-1")).first, "40000");
  ASSERT_EQ(errorReports.size(), 4u) << "every failure is reported, one without a code too";
  EXPECT_EQ(errorReports[0], std::pair(std::string("PayGateway_-api-v2-paypal-preorder"), std::string("AMOUNT_INVALID")));
  EXPECT_EQ(errorReports[1].second, "");
  EXPECT_EQ(errorReports[3].second.rfind("40000,a:0_", 0), 0u);
}

TEST_F(PaymentTest, SubscriptionReportsCarryOneHeadAndReadQuotedReplies) {
  SubscriptionReportWebApi api(GameRow(12), "acct-3");
  EXPECT_TRUE(Await(api.ReportOrder("ord-1", "tok-1", "sub.monthly")));
  const backend::ReceivedRequest report = Last();
  EXPECT_EQ(report.status, 200) << "the stand-in took the URL-safe body and its signature";
  EXPECT_EQ(PathOf(report), "/subscription/ISO1865003");
  EXPECT_THAT(QueryKeys(report), ElementsAre("timestamp"));
  const engine::Json body = BodyOf(report);
  std::vector<std::string> keys;
  for (const auto& [key, value] : body["phead"].items()) keys.push_back(key);
  EXPECT_THAT(keys, ElementsAre("pkgname", "country", "zeloid", "aid", "lang", "platform", "vcode", "vnamen"));
  EXPECT_EQ(body["phead"]["zeloid"], "acct-3");
  EXPECT_EQ(body["phead"]["aid"], "user-12");
  EXPECT_EQ(body["subscription"], (engine::Json{{"orderId", "ord-1"},
                                                 {"token", "tok-1"},
                                                 {"packageName", engine::Application::identifier()},
                                                 {"productId", "sub.monthly"}}));

  EXPECT_EQ(Await(api.QueryOrder("ord-1", "tok-1", "sub.monthly")), std::pair(2, 12));
  EXPECT_EQ(BodyOf(Last())["phead"], body["phead"]) << "the head is read once";
  Next("/subscription/ISO1865004", "no-days");
  EXPECT_EQ(Await(api.QueryOrder("o", "t", "p")), std::pair(1, 0));
  Next("/subscription/ISO1865004", "no-data");
  EXPECT_EQ(Await(api.QueryOrder("o", "t", "p")), std::pair(0, 0));
  Next("/subscription/ISO1865003", "refused");
  EXPECT_FALSE(Await(api.ReportOrder("o", "t", "p")));
  EXPECT_TRUE(errorReports.empty()) << "server refusals are not reported";
  server_->SetFault("/subscription/ISO1865003", {backend::FaultMode::Error500, 0, 1});
  EXPECT_FALSE(Await(api.ReportOrder("o", "t", "p")));
  server_->SetFault("/subscription/ISO1865003", {backend::FaultMode::Drop, 0, 1});
  EXPECT_FALSE(Await(api.ReportOrder("o", "t", "p")));
  ASSERT_EQ(errorReports.size(), 1u);
  EXPECT_EQ(errorReports[0].first, "PayGateway_-ISO1865003");
}

}  // namespace
}  // namespace NetLayer::test
