#pragma once
// The billing bridge's one manager: connects to the store, queries products and purchases, runs the
// two buying flows and completes every new purchase (consumes one-time products, acknowledges
// subscriptions). Every answer comes back on the main thread through a handler or callback that
// carries the library's response code.
//
//   BillingMgr::Instance().Init([](int code, bool ok) { ... });
//   BillingMgr::Instance().Pay("remove_ads", [](int code, const std::string& token) { ... }, "shop");
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sdk/billing/billing_client.h"
#include "sdk/billing/billing_result.h"
#include "sdk/billing/billing_types.h"
#include "sdk/billing/product_details.h"
#include "sdk/billing/purchase.h"
#include "sdk/billing/purchase_history_record.h"

namespace KilnSDK::Billing {

class BillingMgr : public std::enable_shared_from_this<BillingMgr> {
 public:
  static constexpr const char* TAG = "BillingMgr";

  using InitCallback = std::function<void(int code, bool ok)>;
  using PurchasesHandler = std::function<void(const BillingResult&, const std::vector<Purchase>&)>;
  using ProductDetailsHandler = std::function<void(const BillingResult&, const std::vector<ProductDetails>&)>;
  using PurchaseHistoryHandler = std::function<void(const BillingResult&, const std::vector<PurchaseHistoryRecord>&)>;
  using ConsumeHandler = std::function<void(const BillingResult&, const std::string& purchaseToken)>;
  /// The end of a buying flow: the response code and, when something was bought, its token.
  using PayCallback = std::function<void(int code, const std::string& purchaseToken)>;
  /// The answer of a subscription check: the response code and how many subscriptions are bought.
  using CheckSubscribeCallback = std::function<void(int code, int purchasedSubscriptions)>;

  /// The run's manager, made on first use; subscriptions are the settings asset's `subs`.
  static BillingMgr& Instance();
  /// A manager of its own that counts the given product ids as subscriptions.
  static std::shared_ptr<BillingMgr> Create(std::vector<std::string> subscriptionIds);

  /// Builds and connects a client. The callback hears (code, code == OK) when setup finishes and
  /// (SERVICE_DISCONNECTED, false) whenever the service disconnects or no client could be built.
  void Init(InitCallback onBillingClientInit);

  BillingMgr& SetPurchasesUpdatedEvent(PurchasesHandler handler);
  BillingMgr& SetProductDetailsResponseEvent(ProductDetailsHandler handler);
  BillingMgr& SetPurchasesResponseEvent(PurchasesHandler handler);
  BillingMgr& SetPurchaseHistoryResponseEvent(PurchaseHistoryHandler handler);
  BillingMgr& SetConsumeResponseEvent(ConsumeHandler handler);

  /// "subs" for a listed subscription, "inapp" for everything else.
  std::string GetProductType(const std::string& product) const;

  /// The details of the products (ids as the host activity takes them); the answer goes to the
  /// product-details handler.
  BillingMgr& QueryProductDetails(const std::string& productType, const std::string& productIds);
  /// Opens the purchase screen for one product; the outcome reaches the purchases-updated handler.
  BillingMgr& LaunchBillingFlow(const ProductDetails& productDetails, const std::string& oldPurchaseToken,
                                int prorationMode);
  /// The purchases owned of that type; they are sent for completion before the purchases handler hears them.
  BillingMgr& QueryPurchases(const std::string& productType);
  BillingMgr& QueryPurchasesHistory(const std::string& productType);
  /// Completes each purchase not acknowledged yet; every answer reaches the consume handler.
  void PendingPurchase(const std::vector<Purchase>& purchases);

  /// Buys a one-time product; `entrance` names where the purchase was started.
  void Pay(const std::string& product, PayCallback onPayResponse, const std::string& entrance);
  /// Buys a subscription, replacing the one of `oldPurchaseToken` as `prorationMode` says (an empty
  /// token and 0 for a plain purchase).
  void Subscribe(const std::string& product, PayCallback onSubscribeResponse, const std::string& oldPurchaseToken,
                 int prorationMode, const std::string& entrance);
  /// Completes the one-time products owned, for purchases whose completion never arrived.
  void Restore();
  /// QueryPurchases("subs") with a purchases handler that ignores the answer; the callback hears this
  /// query's answer: its code and how many of the subscriptions are bought (not pending).
  void CheckSubscribe(CheckSubscribeCallback onCheckSubscribeResponse);

 private:
  explicit BillingMgr(std::vector<std::string> subscriptionIds);

  /// A listener callback that runs on this manager while it exists.
  template <class... A, class F>
  std::function<void(A...)> Weakly(F action);
  /// Queries owned purchases; their new ones are sent for completion before `answer` hears them.
  void RequestPurchases(const std::string& productType, PurchasesHandler answer);
  /// Reads a purchases answer, completes its new purchases and hands it to `answer`.
  void CompleteAndAnswer(const JavaObject& result, const JavaObject& list, const PurchasesHandler& answer);
  void Buy(const std::string& productType, const std::string& product, PayCallback callback,
           const std::string& oldPurchaseToken, int prorationMode, const std::string& entrance);

  std::vector<std::string> subscriptionIds_;
  BillingClient billingClient;
  PurchasesHandler onPurchasesUpdated;
  ProductDetailsHandler onProductDetailsResponse;
  PurchasesHandler onPurchasesResponse;
  PurchaseHistoryHandler onPurchaseHistoryResponse;
  ConsumeHandler onConsumeResponse;
};

}  // namespace KilnSDK::Billing
