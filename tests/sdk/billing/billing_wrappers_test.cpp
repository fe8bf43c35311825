// What the wrappers of the library's Java objects ask Java, and when they ask again.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "sdk/billing/billing_result.h"
#include "sdk/billing/billing_types.h"
#include "sdk/billing/pricing_phase.h"
#include "sdk/billing/purchase.h"
#include "sdk/billing/purchase_history_record.h"
#include "tests/framework/core/log_capture.h"
#include "tests/sdk/billing/fake_java_object.h"

namespace sdk_testing {
namespace {

using host::jni::Value;
using namespace KilnSDK::Billing;

// Wraps scripted Java objects and counts the calls they get, which tells a read in the constructor
// from one at the first getter. Counts are taken right after construction and again after repeated
// getters. A value once read is kept, while an empty order id or a failed read is not, so the next
// getter asks Java again. A result that cannot be read gives an error code instead of success.
TEST(BillingWrappersTest, PurchaseReadsItsFlagsAtOnceAndKeepsTextsOnceNotEmpty) {
  auto java = FakeJavaObject::Make();
  java->Script("isAcknowledged", {true})
      .Script("isAutoRenewing", {false})
      .Script("getOrderId", {std::string(), std::string("GPA.1")})
      .Script("getPurchaseState", {int32_t{2}});
  const Purchase purchase(java->java());
  EXPECT_EQ(java->Calls("isAcknowledged"), 1);
  EXPECT_EQ(java->Calls("isAutoRenewing"), 1);
  EXPECT_EQ(java->Calls("getOrderId"), 0);

  EXPECT_EQ(purchase.getOrderId(), "");  // empty: asked again next time
  EXPECT_EQ(purchase.getOrderId(), "GPA.1");
  EXPECT_EQ(purchase.getOrderId(), "GPA.1");
  // Three reads cost two calls: the first got an empty text and kept nothing, the second got
  // GPA.1, and the third was served from the kept text.
  EXPECT_EQ(java->Calls("getOrderId"), 2);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(purchase.isAcknowledged());
    EXPECT_EQ(purchase.getPurchaseState(), PurchaseState::PENDING);
  }
  EXPECT_EQ(java->Calls("isAcknowledged"), 1);
  EXPECT_EQ(java->Calls("getPurchaseState"), 1);
}

TEST(BillingWrappersTest, NumbersAreReadOnceAndAFailedReadIsAskedAgain) {
  framework_testing::LogCapture log;
  auto java = FakeJavaObject::Make();
  // The time is scripted as int64_t because 1700000000000 does not fit in 32 bits.
  java->Script("getQuantity", {int32_t{3}}).Script("getPurchaseTime", {int64_t{1700000000000}});
  const PurchaseHistoryRecord record(java->java());
  EXPECT_EQ(java->Calls("getQuantity"), 0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(record.getQuantity(), 3);
    EXPECT_EQ(record.getPurchaseTime(), 1700000000000);
    EXPECT_EQ(record.getSignature(), "");  // no such method: logged, nothing kept
  }
  EXPECT_EQ(java->Calls("getQuantity"), 1);
  EXPECT_EQ(java->Calls("getPurchaseTime"), 1);
  // Without a script each of the loop's three reads fails, gives an empty text and asks again.
  EXPECT_EQ(java->Calls("getSignature"), 3);
  EXPECT_TRUE(log.HasError("getSignature"));
}

TEST(BillingWrappersTest, ProductsAreReadFromTheJavaListOnce) {
  auto list = FakeJavaObject::Make();
  // The fake ignores the index passed to get and hands out its answers in turn, so the order of
  // the calls decides the order of the products.
  list->Script("size", {int32_t{2}}).Script("get", {std::string("gems"), std::string("pass")});
  auto java = FakeJavaObject::Make();
  java->Script("getProducts", {Value(host::jni::ObjectPtr(list))});
  const PurchaseHistoryRecord record(java->java());
  EXPECT_EQ(record.getProducts(), (std::vector<std::string>{"gems", "pass"}));
  EXPECT_EQ(record.getProducts().size(), 2u);
  EXPECT_EQ(java->Calls("getProducts"), 1);
  // Two gets for two entries, although getProducts was called twice: the second call did not walk
  // the Java list again.
  EXPECT_EQ(list->Calls("get"), 2);
}

TEST(BillingWrappersTest, PricingPhaseReadsItsNumbersAtOnceAndItsTextsLater) {
  auto java = FakeJavaObject::Make();
  java->Script("getBillingCycleCount", {int32_t{0}})
      .Script("getRecurrenceMode", {int32_t{1}})
      .Script("getPriceAmountMicros", {int64_t{1990000}})
      .Script("getBillingPeriod", {std::string("P1W")});
  const PricingPhase phase(java->java());
  // No getter has run yet, so the constructor made this call; the count is still 1 after the
  // getter below.
  EXPECT_EQ(java->Calls("getPriceAmountMicros"), 1);
  EXPECT_EQ(java->Calls("getBillingPeriod"), 0);
  EXPECT_EQ(phase.getPriceAmountMicros(), 1990000);
  EXPECT_EQ(phase.getRecurrenceMode(), 1);
  EXPECT_EQ(phase.getBillingCycleCount(), 0);
  EXPECT_EQ(phase.getBillingPeriod(), "P1W");
  EXPECT_EQ(java->Calls("getPriceAmountMicros"), 1);
}

TEST(BillingWrappersTest, ResultsCarryTheirCodeAndAnUnreadableOneIsNoSuccess) {
  framework_testing::LogCapture log;
  auto java = FakeJavaObject::Make();
  java->Script("getResponseCode", {int32_t{7}})
      .Script("getDebugMessage", {std::string("Item is already owned")})
      .Script("toString", {std::string("Response Code: ITEM_ALREADY_OWNED")});
  const BillingResult owned(java->java());
  EXPECT_EQ(owned.getResponseCode(), ITEM_ALREADY_OWNED);
  EXPECT_EQ(owned.getDebugMessage(), "Item is already owned");
  EXPECT_EQ(owned.ToString(), "Response Code: ITEM_ALREADY_OWNED");

  // A null handle must not read as 0, which would pass for success.
  EXPECT_EQ(BillingResult(host::jni::JavaObject()).getResponseCode(), ERROR);

  EXPECT_EQ(BillingResult::Disconnected.getResponseCode(), SERVICE_DISCONNECTED);
  EXPECT_EQ(BillingResult::Disconnected.getDebugMessage(), "Billing Service Disconnected");
  // This text is the code, a colon and the message, whereas the result above gave back the text of
  // Java's own toString.
  EXPECT_EQ(BillingResult::Disconnected.ToString(), "-1:Billing Service Disconnected");
}

}  // namespace
}  // namespace sdk_testing
