// The billing manager against the simulated store: connecting, the two buying flows, completing
// owned purchases, and requests that cannot be sent.
#include "sdk/billing/billing_mgr.h"

#include <gtest/gtest.h>

#include "tests/sdk/billing/billing_fixture.h"

namespace sdk_testing {
namespace {

using KilnSDK::Billing::PurchaseHistoryRecord;

TEST_F(BillingFixture, InitReportsTheSetupOnTheMainThread) {
  Connect();
  EXPECT_EQ(init, (std::vector<std::pair<int, bool>>{{0, true}}));

  profile.store.available = false;
  init.clear();
  device.reset();
  Kiln2Platform::Forget();
  Connect();
  EXPECT_EQ(init, (std::vector<std::pair<int, bool>>{{KilnSDK::Billing::BILLING_UNAVAILABLE, false}}));
  EXPECT_FALSE(offMainThread);
}

TEST_F(BillingFixture, PayConsumesTheProductAndAnswersItsToken) {
  Connect();
  mgr->Pay("gems", RecordPay(), "shop");
  Step(3);  // details, purchase, consume
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_EQ(paid[0].first, 0);
  ASSERT_EQ(Sent("consume").size(), 1u);
  EXPECT_EQ(paid[0].second, Sent("consume")[0]["token"]);
  EXPECT_TRUE(device->billing().owned().empty());
  EXPECT_TRUE(Sent("acknowledge").empty());
  EXPECT_FALSE(offMainThread);
}

// Every way a purchase can end short of a completed one ends the flow once, with the failing code.
TEST_F(BillingFixture, PayEndsWithTheFailingCode) {
  struct Case {
    const char* product;
    int code;
    bool withToken;  // the purchase was made and sent for completion
  };
  const Case cases[] = {
      {"cancel_me", KilnSDK::Billing::USER_CANCELED, false},
      {"broken", 6, false},
      {"no_such_product", 0, false},  // the details answer has no product
      {"vip", 0, false},              // a subscription is no one-time product
      {"slow_pay", KilnSDK::Billing::DEVELOPER_ERROR, true},  // a pending purchase cannot be consumed
  };
  Connect();
  for (const Case& c : cases) {
    paid.clear();
    const size_t consumesBefore = Sent("consume").size();
    mgr->Pay(c.product, RecordPay(), "shop");
    Step(3);
    ASSERT_EQ(paid.size(), 1u) << c.product;
    EXPECT_EQ(paid[0].first, c.code) << c.product;
    EXPECT_EQ(!paid[0].second.empty(), c.withToken) << c.product;
    EXPECT_EQ(Sent("consume").size() - consumesBefore, c.withToken ? 1u : 0u) << c.product;
  }
  EXPECT_TRUE(Sent("acknowledge").empty());
}

TEST_F(BillingFixture, SubscribeAcknowledgesAndPassesTheTokenItReplaces) {
  profile.store.owned = {Owned("vip", "old-vip", true)};
  Connect();
  // The store refuses a replacement of a subscription that is not owned.
  mgr->Subscribe("vip", RecordPay(), "not-owned", KilnSDK::Billing::IMMEDIATE_WITH_TIME_PRORATION, "vip_view");
  Step(3);
  mgr->Subscribe("vip", RecordPay(), "old-vip", KilnSDK::Billing::IMMEDIATE_WITH_TIME_PRORATION, "vip_view");
  Step(3);
  ASSERT_EQ(paid.size(), 2u);
  EXPECT_EQ(paid[0], (std::pair<int, std::string>{KilnSDK::Billing::DEVELOPER_ERROR, ""}));
  EXPECT_EQ(paid[1].first, 0);
  const std::vector<host::PurchaseRecord> owned = device->billing().owned();
  ASSERT_EQ(owned.size(), 1u);  // the old subscription was replaced
  EXPECT_EQ(owned[0].purchaseToken, paid[1].second);
  EXPECT_TRUE(owned[0].acknowledged);
  EXPECT_TRUE(Sent("consume").empty());
}

// The flow's handlers stay in their slots once it ended: later answers must not call the caller
// again nor open a second purchase screen.
TEST_F(BillingFixture, AFinishedFlowAnswersNoLaterAnswer) {
  profile.store.owned = {Owned("gems", "forgotten")};
  Connect();
  mgr->Pay("broken", RecordPay(), "shop");
  Step(2);
  ASSERT_EQ(paid.size(), 1u);

  mgr->QueryProductDetails("inapp", "gems");  // answers into the ended flow's details handler
  mgr->Restore();                            // its consume answer goes to the ended flow's handler
  Step(3);
  EXPECT_EQ(paid.size(), 1u);
  EXPECT_EQ(Sent("purchase").size(), 1u);
  EXPECT_EQ(Sent("consume").size(), 1u);
  EXPECT_TRUE(device->billing().owned().empty());
}

// The completion follows the manager's subscription list: "pass" is sold as a one-time product
// but listed as a subscription here, so it is acknowledged, not consumed.
TEST_F(BillingFixture, QueriedPurchasesAreCompletedBeforeTheirHandlerHearsThem) {
  mgr = BillingMgr::Create({"vip", "pass"});
  profile.store.owned = {Owned("pass", "t-pass"), Owned("gems", "t-gems"), Owned("gems", "t-done", true)};
  Connect();
  std::vector<std::vector<std::string>> answered;
  size_t sentBeforeAnswer = 0;
  std::vector<std::pair<int, std::string>> completed;
  mgr->SetPurchasesResponseEvent([&](const BillingResult& result, const std::vector<Purchase>& purchases) {
        EXPECT_EQ(result.getResponseCode(), 0);
        std::vector<std::string> tokens;
        for (const Purchase& p : purchases) tokens.push_back(p.getPurchaseToken());
        answered.push_back(tokens);
        sentBeforeAnswer = Sent("consume").size() + Sent("acknowledge").size();
      })
      .SetConsumeResponseEvent([&](const BillingResult& result, const std::string& token) {
        completed.push_back({result.getResponseCode(), token});
      })
      .QueryPurchases("inapp");
  Step();
  EXPECT_EQ(answered, (std::vector<std::vector<std::string>>{{"t-pass", "t-gems", "t-done"}}));
  EXPECT_EQ(sentBeforeAnswer, 2u);
  EXPECT_TRUE(completed.empty());  // completions answer later, each on its own
  Step();
  EXPECT_EQ(completed, (std::vector<std::pair<int, std::string>>{{0, "t-pass"}, {0, "t-gems"}}));
  ASSERT_EQ(Sent("acknowledge").size(), 1u);
  EXPECT_EQ(Sent("acknowledge")[0]["token"], "t-pass");
  ASSERT_EQ(Sent("consume").size(), 1u);
  EXPECT_EQ(Sent("consume")[0]["token"], "t-gems");
}

TEST_F(BillingFixture, CheckSubscribeCountsBoughtSubscriptionsAndSilencesThePurchasesHandler) {
  profile.store.owned = {Owned("vip", "t-vip")};
  Connect();
  int heardBySlot = 0;
  mgr->SetPurchasesResponseEvent([&](const BillingResult&, const std::vector<Purchase>&) { ++heardBySlot; });
  std::vector<std::pair<int, int>> checked;
  mgr->CheckSubscribe([&](int code, int bought) { checked.push_back({code, bought}); });
  Step(2);
  EXPECT_EQ(checked, (std::vector<std::pair<int, int>>{{0, 1}}));
  EXPECT_EQ(heardBySlot, 0);
  EXPECT_TRUE(device->billing().owned()[0].acknowledged);

  // A restore answers the silent handler, not the check.
  mgr->Restore();
  Step();
  EXPECT_EQ(checked.size(), 1u);
  EXPECT_EQ(heardBySlot, 0);
}

TEST_F(BillingFixture, HistoryAndDetailsAnswerTheirHandlers) {
  profile.store.owned = {Owned("gems", "t-gems", true)};
  Connect();
  std::vector<std::string> historyTokens;
  int64_t firstTime = -1;
  std::vector<std::string> titles;
  mgr->SetPurchaseHistoryResponseEvent([&](const BillingResult&, const std::vector<PurchaseHistoryRecord>& records) {
        for (const PurchaseHistoryRecord& r : records) historyTokens.push_back(r.getPurchaseToken());
        if (!records.empty()) firstTime = records[0].getPurchaseTime();
      })
      .SetProductDetailsResponseEvent(
          [&](const BillingResult&, const std::vector<KilnSDK::Billing::ProductDetails>& details) {
            for (const auto& d : details) titles.push_back(d.getTitle() + "/" + d.getProductType());
          })
      .QueryPurchasesHistory("inapp")
      .QueryProductDetails("inapp", "gems, pass, vip");
  Step();
  EXPECT_EQ(historyTokens, std::vector<std::string>{"t-gems"});
  EXPECT_GT(firstTime, 0);
  EXPECT_EQ(titles, (std::vector<std::string>{"gems/inapp", "pass/inapp"}));
}

// With no client, or no phone at all, a request cannot go out; it is answered at once as a lost
// connection instead of leaving its caller waiting.
TEST_F(BillingFixture, RequestsThatCannotBeSentAnswerDisconnected) {
  mgr->Init([this](int code, bool ok) { init.push_back({code, ok}); });
  EXPECT_EQ(init, (std::vector<std::pair<int, bool>>{{KilnSDK::Billing::SERVICE_DISCONNECTED, false}}));

  Start(profile);  // a phone, but the manager never connected a client
  mgr->Pay("gems", RecordPay(), "shop");
  mgr->Subscribe("vip", RecordPay(), "", 0, "shop");
  int purchasesCode = 0;
  mgr->SetPurchasesResponseEvent(
         [&](const BillingResult& result, const std::vector<Purchase>&) { purchasesCode = result.getResponseCode(); })
      .QueryPurchases("inapp");
  EXPECT_EQ(paid, (std::vector<std::pair<int, std::string>>{{-1, ""}, {-1, ""}}));
  EXPECT_EQ(purchasesCode, -1);
  Step();
  EXPECT_EQ(paid.size(), 2u);
  EXPECT_TRUE(Sent("purchase").empty());
}

TEST(BillingMgrTest, ProductTypeFollowsTheSubscriptionList) {
  struct Case {
    std::vector<std::string> subs;
    const char* product;
    const char* type;
  };
  const Case cases[] = {{{}, "vip", "inapp"}, {{"vip"}, "gems", "inapp"}, {{"gems_vip", "vip"}, "vip", "subs"}};
  for (const Case& c : cases) {
    EXPECT_EQ(BillingMgr::Create(c.subs)->GetProductType(c.product), c.type) << c.product;
  }
  EXPECT_EQ(&BillingMgr::Instance(), &BillingMgr::Instance());
}

}  // namespace
}  // namespace sdk_testing
