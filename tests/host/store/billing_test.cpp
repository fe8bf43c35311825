// The billing library as the billing bridge drives it: a client built through its builder, every
// answer on the UI thread through a listener proxy, purchases that end as the profile says.
#include <gtest/gtest.h>

#include <mutex>

#include "host/event_log.h"
#include "host/java/java_object.h"
#include "host/java/java_proxy.h"
#include "host/store/billing_service.h"
#include "tests/host/host_fixture.h"

namespace host::test {
namespace {

using jni::JavaClass;
using jni::JavaObject;

// Ends with a dot so that a class or interface name can be appended directly.
const std::string kApi = "com.android.billingclient.api.";

// One answer a listener heard: the response code and, for list answers, the objects.
struct Heard {
  std::string method;
  // Stands for "nothing was heard". A listener that was called but whose result gave no code
  // stores -98, so the two cases stay apart in a failed test.
  int code = -99;
  std::vector<JavaObject> items;
  // Filled from the second argument read as text, which is the purchase token in a consume answer.
  std::string token;
};

// The tests share one pattern: call the client with a new listener, settle past the store's delay,
// then read the latest answer with Last. The profile is a member so that a test can change it
// before Connect starts the device.
class BillingTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    // The waits of 0.6 seconds in this fixture are chosen to pass this delay.
    profile.store.delay = 0.5;
    StoreProduct coins;
    coins.id = "coins";
    coins.title = "Coins";
    // The variants are copies of "coins", so they differ in id and in outcome or type, and
    // anything else is the same.
    StoreProduct cancel = coins;
    cancel.id = "cancel_me";
    cancel.outcome = PurchaseOutcome::Canceled;
    StoreProduct broken = coins;
    broken.id = "broken";
    broken.outcome = PurchaseOutcome::Failed;
    // The purchase answer has to return exactly this code.
    broken.errorCode = 6;
    StoreProduct pending = coins;
    pending.id = "slow_pay";
    pending.outcome = PurchaseOutcome::Pending;
    StoreProduct vip = coins;
    vip.id = "vip";
    // Sold as a subscription, so a query for "inapp" does not find it.
    vip.type = "subs";
    profile.store.products = {coins, cancel, broken, pending, vip};
  }

  // A listener of `iface` that records every call of `method` and whether it came on the UI thread.
  JavaObject Listener(const std::string& iface, const std::string& method) {
    // One handler serves every listener type because it reads the second argument both ways, as a
    // list and as text. Whichever reading doesn't apply is simply not checked by the test.
    auto proxy = jni::JavaProxy::Create(kApi + iface, {{method, [this, method](const jni::Args& a) {
                                                          Heard h;
                                                          h.method = method;
                                                          JavaObject result(a.Object(0));
                                                          h.code = result.Call<int>("getResponseCode").ValueOr(-98);
                                                          JavaObject list(a.Object(1));
                                                          // A missing list, or an object without a size call,
                                                          // counts as 0 items, so answers that carry no list
                                                          // pass through here too.
                                                          const int size = list ? list.Call<int>("size").ValueOr(0) : 0;
                                                          for (int i = 0; i < size; ++i) {
                                                            h.items.push_back(*list.Call<JavaObject>("get", i));
                                                          }
                                                          h.token = a.String(1);
                                                          // Locked only after the Java calls are done, so the
                                                          // mutex is held just for storing the answer.
                                                          std::lock_guard lock(mutex);
                                                          if (!device->IsOn(HostThread::AndroidUi)) offUiThread = true;
                                                          heard.push_back(std::move(h));
                                                        }}});
    EXPECT_TRUE(proxy.Ok()) << proxy.ErrorText();
    return *proxy;
  }
  // The latest answer of any listener, or a blank one with code -99 when none has come. Settle
  // before reading it, and read it before starting another call, or it may belong to something
  // else.
  Heard Last() {
    std::lock_guard lock(mutex);
    return heard.empty() ? Heard{} : heard.back();
  }

  JavaObject Connect() {
    // The profile is handed over here, so tests make their changes first.
    Start(profile);
    activity = *jni::CurrentActivity();
    auto builder = JavaClass(kApi + "BillingClient").CallStatic<JavaObject>("newBuilder", activity);
    // The purchases listener is fixed at build time and hears the result of every later purchase.
    // Both it and enablePendingPurchases are needed, since build refuses a bare builder.
    auto client = builder->Call<JavaObject>("setListener", Listener("PurchasesUpdatedListener", "onPurchasesUpdated"))
                      ->Call<JavaObject>("enablePendingPurchases")
                      ->Call<JavaObject>("build");
    EXPECT_TRUE(client.Ok()) << client.ErrorText();
    EXPECT_TRUE(client->Call("startConnection", Listener("BillingClientStateListener", "onBillingSetupFinished")).Ok());
    // Leaves the setup answer as the latest one. The client is returned even when setup fails, so
    // the test checks the code itself.
    Settle(0.6);
    return *client;
  }

  // The bridge's buying flow: details for one product, then the purchase screen.
  Heard Buy(JavaObject& client, const std::string& product, const std::string& type = "inapp") {
    // A purchase needs the details object from a query, not just the product's id, so the query
    // comes first.
    auto params = activity.Call<JavaObject>("getQueryProductDetailsParams", type, product);
    EXPECT_TRUE(client
                    .Call("queryProductDetailsAsync", *params,
                          Listener("ProductDetailsResponseListener", "onProductDetailsResponse"))
                    .Ok());
    Settle(0.6);
    Heard details = Last();
    EXPECT_EQ(details.items.size(), 1u) << product;
    // Returns a blank answer instead of indexing an empty list; its code of -99 then fails the
    // caller's check.
    if (details.items.empty()) return {};
    auto flow = activity.Call<JavaObject>("getBillingFlowParams", details.items[0], "", 0);
    EXPECT_TRUE(flow.Ok()) << flow.ErrorText();
    auto launched = client.Call<JavaObject>("launchBillingFlow", activity, *flow);
    // 0 here means only that the flow was launched. How the purchase ended, even a refusal because
    // the item is already owned, comes through the listener set in Connect.
    EXPECT_EQ(*launched->Call<int>("getResponseCode"), 0);
    Settle(0.6);
    return Last();
  }

  Heard Complete(JavaObject& client, const char* params, const char* setter, const std::string& token, const char* call,
                 const char* iface, const char* method) {
    // Consuming, acknowledging and querying share this shape: build a parameter object with one
    // setter, pass it with a listener, wait. For queries `token` holds the product type instead.
    auto built = JavaClass(kApi + params)
                     .CallStatic<JavaObject>("newBuilder")
                     ->Call<JavaObject>(setter, token)
                     ->Call<JavaObject>("build");
    EXPECT_TRUE(client.Call(call, *built, Listener(iface, method)).Ok());
    Settle(0.6);
    return Last();
  }

  DeviceProfile profile;
  // Set by Connect and used by Buy, so Connect has to come first.
  JavaObject activity;
  std::mutex mutex;
  // Grows through the whole test, with answers from every listener in order of arrival.
  std::vector<Heard> heard;
  bool offUiThread = false;
};

TEST_F(BillingTest, ConnectsAndBuysAndConsumesAProduct) {
  JavaObject client = Connect();
  EXPECT_EQ(Last().method, "onBillingSetupFinished");
  EXPECT_EQ(Last().code, 0);
  EXPECT_TRUE(*client.Call<bool>("isReady"));

  Heard bought = Buy(client, "coins");
  EXPECT_EQ(bought.method, "onPurchasesUpdated");
  EXPECT_EQ(bought.code, 0);
  ASSERT_EQ(bought.items.size(), 1u);
  JavaObject purchase = bought.items[0];
  // 1 is the library's purchased state; a pending purchase has 2.
  EXPECT_EQ(*purchase.Call<int>("getPurchaseState"), 1);
  EXPECT_FALSE(*purchase.Call<bool>("isAcknowledged"));
  auto products = *purchase.Call<JavaObject>("getProducts");
  EXPECT_EQ(*products.Call<std::string>("get", 0), "coins");
  // The token identifies this purchase from now on; consuming needs it, not the product id.
  const std::string token = *purchase.Call<std::string>("getPurchaseToken");

  // Owned and not consumed: a second purchase is refused.
  EXPECT_EQ(Buy(client, "coins").code, billing_code::kItemAlreadyOwned);

  Heard consumed = Complete(client, "ConsumeParams", "setPurchaseToken", token, "consumeAsync",
                            "ConsumeResponseListener", "onConsumeResponse");
  EXPECT_EQ(consumed.code, 0);
  // The answer repeats the token, so an app can tell which purchase it was about.
  EXPECT_EQ(consumed.token, token);
  EXPECT_TRUE(device->billing().owned().empty());
  // The same token a second time: the purchase is gone, so the store answers that it isn't owned.
  EXPECT_EQ(Complete(client, "ConsumeParams", "setPurchaseToken", token, "consumeAsync", "ConsumeResponseListener",
                     "onConsumeResponse")
                .code,
            billing_code::kItemNotOwned);
  EXPECT_FALSE(offUiThread);

  // Two purchases of "coins" were tried and one was refused, so the log must hold exactly one with
  // the outcome "purchased".
  int purchases = 0;
  for (const auto& line : device->events().Lines()) {
    if (line["source"] == "billing" && line["event"] == "purchase" && line["outcome"] == "purchased") ++purchases;
  }
  EXPECT_EQ(purchases, 1);
}

TEST_F(BillingTest, PurchaseScreensEndAsTheProfileSays) {
  JavaObject client = Connect();
  EXPECT_EQ(Buy(client, "cancel_me").code, billing_code::kUserCanceled);
  // A cancelled purchase brings no purchase objects, so code must not expect a first item.
  EXPECT_TRUE(Last().items.empty());
  EXPECT_EQ(Buy(client, "broken").code, 6);

  Heard pending = Buy(client, "slow_pay");
  ASSERT_EQ(pending.items.size(), 1u);
  // A pending purchase does arrive as an item, so the state has to be checked before anything is
  // granted.
  EXPECT_EQ(*pending.items[0].Call<int>("getPurchaseState"), 2);
  const std::string token = *pending.items[0].Call<std::string>("getPurchaseToken");
  // It already has a token, but it can't be consumed while payment is outstanding.
  EXPECT_EQ(Complete(client, "ConsumeParams", "setPurchaseToken", token, "consumeAsync", "ConsumeResponseListener",
                     "onConsumeResponse")
                .code,
            billing_code::kDeveloperError);
}

TEST_F(BillingTest, SubscriptionsAreAcknowledgedAndQueriesListWhatIsOwned) {
  OwnedPurchase old;
  old.product = "coins";
  old.token = "old-coins";
  // Set before Connect, so the device starts with this purchase already owned.
  profile.store.owned = {old};
  JavaObject client = Connect();
  Heard vip = Buy(client, "vip", "subs");
  ASSERT_EQ(vip.items.size(), 1u);
  EXPECT_TRUE(*vip.items[0].Call<bool>("isAutoRenewing"));
  const std::string token = *vip.items[0].Call<std::string>("getPurchaseToken");
  // A subscription is kept by acknowledging it, where a consumable would be consumed.
  EXPECT_EQ(Complete(client, "AcknowledgePurchaseParams", "setPurchaseToken", token, "acknowledgePurchase",
                     "AcknowledgePurchaseResponseListener", "onAcknowledgePurchaseResponse")
                .code,
            0);

  Heard subs = Complete(client, "QueryPurchasesParams", "setProductType", "subs", "queryPurchasesAsync",
                        "PurchasesResponseListener", "onQueryPurchasesResponse");
  ASSERT_EQ(subs.items.size(), 1u);
  // The flag is read from a fresh query, which shows that the store itself recorded the
  // acknowledgement.
  EXPECT_TRUE(*subs.items[0].Call<bool>("isAcknowledged"));
  // The same store holds both purchases, but the query returns just the type asked for: here the
  // coins owned from the start.
  Heard inapp = Complete(client, "QueryPurchasesParams", "setProductType", "inapp", "queryPurchasesAsync",
                         "PurchasesResponseListener", "onQueryPurchasesResponse");
  ASSERT_EQ(inapp.items.size(), 1u);
  EXPECT_EQ(*inapp.items[0].Call<std::string>("getPurchaseToken"), "old-coins");
  Heard history = Complete(client, "QueryPurchaseHistoryParams", "setProductType", "subs", "queryPurchaseHistoryAsync",
                           "PurchaseHistoryResponseListener", "onPurchaseHistoryResponse");
  ASSERT_EQ(history.items.size(), 1u);
  EXPECT_EQ(*history.items[0].Call<int64_t>("getPurchaseTime") > 0, true);
}

TEST_F(BillingTest, ProductDetailsCarryTheirPrices) {
  JavaObject client = Connect();
  // Several products go in one string, separated by commas, and the space after the comma does no
  // harm. "coins" is filtered out because it isn't a subscription.
  auto params = activity.Call<JavaObject>("getQueryProductDetailsParams", "subs", "vip, coins");
  EXPECT_TRUE(client
                  .Call("queryProductDetailsAsync", *params,
                        Listener("ProductDetailsResponseListener", "onProductDetailsResponse"))
                  .Ok());
  Settle(0.6);
  ASSERT_EQ(Last().items.size(), 1u);  // only products of the asked type
  JavaObject details = Last().items[0];
  EXPECT_EQ(*details.Call<std::string>("getProductId"), "vip");
  // The call succeeds and returns a Java null, since a subscription has no one-time offer.
  EXPECT_TRUE(details.Call<JavaObject>("getOneTimePurchaseOfferDetails")->IsNull());
  auto offers = *details.Call<JavaObject>("getSubscriptionOfferDetails");
  // The price sits three levels down: the first offer, its pricing phases, then the first entry of
  // their list.
  auto phase = offers.Call<JavaObject>("get", 0)
                   ->Call<JavaObject>("getPricingPhases")
                   ->Call<JavaObject>("getPricingPhaseList")
                   ->Call<JavaObject>("get", 0);
  ASSERT_TRUE(phase.Ok()) << phase.ErrorText();
  // An ISO 8601 duration: one month.
  EXPECT_EQ(*phase->Call<std::string>("getBillingPeriod"), "P1M");
  // Prices are in millionths, so 990000 is 0.99 of the currency unit.
  EXPECT_EQ(*phase->Call<int64_t>("getPriceAmountMicros"), 990000);
}

TEST_F(BillingTest, WithoutAConnectionEveryCallAnswersDisconnected) {
  profile.store.available = false;
  JavaObject client = Connect();
  // Setup still answers, but with a failure code, and the client stays unready.
  EXPECT_EQ(Last().code, billing_code::kBillingUnavailable);
  EXPECT_FALSE(*client.Call<bool>("isReady"));
  // Building the parameters goes through the activity and needs no connection.
  auto params = activity.Call<JavaObject>("getQueryProductDetailsParams", "inapp", "coins");
  EXPECT_TRUE(client
                  .Call("queryProductDetailsAsync", *params,
                        Listener("ProductDetailsResponseListener", "onProductDetailsResponse"))
                  .Ok());
  // No store delay applies: without a connection the answer is ready at once. The call itself
  // succeeds and the listener receives the error.
  Settle(0);
  EXPECT_EQ(Last().code, billing_code::kServiceDisconnected);

  // A builder without a listener or pending purchases is refused as the library refuses it.
  auto bare =
      JavaClass(kApi + "BillingClient").CallStatic<JavaObject>("newBuilder", activity)->Call<JavaObject>("build");
  EXPECT_NE(bare.ErrorText().find("IllegalArgumentException"), std::string::npos);
}

}  // namespace
}  // namespace host::test
