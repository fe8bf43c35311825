/*
 * Runs purchases, purchase queries and subscription checks over the billing proxy. Requests go out
 * with a Java listener, and the answers come back to handlers, mostly ones held in the manager's
 * slots. Purchases in an OK answer are first sent for completion, whose own answer goes to
 * `onConsumeResponse`. Buy chains the details, purchase and completion slots around one shared
 * Flow. Direct calls and buying flows use the same slots, so the handler set last is the one that
 * hears the answer. Init makes the client that the requests use.
 */
#include "sdk/billing/billing_mgr.h"

#include <algorithm>
#include <utility>

#include "framework/core/game_settings.h"
#include "framework/core/log.h"
#include "sdk/billing/billing_listeners.h"
#include "sdk/billing/billing_proxy.h"

namespace KilnSDK::Billing {
namespace {

// Calls the handler a slot holds now; a copy, since a handler may put another into its own slot.
template <class Handler, class... A>
void Answer(const Handler& slot, const A&... args) {
  Handler handler = slot;
  if (handler) handler(args...);
}

// A list answer's elements: only an OK answer with a list that is not empty has any.
template <class T>
std::vector<T> ReadList(const BillingResult& result, const JavaObject& list) {
  std::vector<T> items;
  // The code and the null test come first, so Java is not asked about a list that is missing or
  // belongs to a failed answer.
  if (result.getResponseCode() != OK || !list || AskJava<bool>(list, "isEmpty", true)) return items;
  for (JavaObject& element : ListElements<JavaObject>(list)) items.emplace_back(std::move(element));
  return items;
}

// Whether a request went out; one that did not is logged and answered at once as a lost
// connection, so no flow waits for an answer that will never come.
bool Sent(const engine::Status& call, const std::string& what) {
  // Answering is left to the caller: on false, each one passes BillingResult::Disconnected to the
  // handler that was waiting.
  if (call) return true;
  Log::e(BillingMgr::TAG, what + " could not be sent: " + call.ErrorText());
  return false;
}

const std::vector<Purchase> kNoPurchases;

// One buying flow. Its handlers stay in the manager's slots after it ends, so each acts only in its
// own step: a later answer neither launches a second purchase screen nor calls the caller again.
struct Flow {
  // A flow moves from AwaitingDetails to AwaitingPurchase when usable details arrive, then to
  // Ended. Failed or empty details take it straight to Ended.
  enum class Step { AwaitingDetails, AwaitingPurchase, Ended };

  BillingMgr::PayCallback callback;
  std::string product;
  std::string entrance;
  Step step = Step::AwaitingDetails;

  void End(int code, const std::string& purchaseToken) {
    // Set before the callback runs, so any answer the callback sets off already finds the flow
    // ended.
    step = Step::Ended;
    Log::d(BillingMgr::TAG, "buying " + product + " from " + entrance + " ended with " + std::to_string(code));
    if (callback) callback(code, purchaseToken);
  }
};

}  // namespace

BillingMgr& BillingMgr::Instance() {
  // Built on the first call, with the subscription ids the settings hold then; a later change to
  // the settings does not reach this instance.
  static const std::shared_ptr<BillingMgr> instance = Create(GameSettings::Get().subs);
  return *instance;
}

std::shared_ptr<BillingMgr> BillingMgr::Create(std::vector<std::string> subscriptionIds) {
  // The manager must be owned by a shared_ptr: Weakly uses weak_from_this, which would otherwise
  // be empty, and the wrapped answers would be dropped.
  return std::shared_ptr<BillingMgr>(new BillingMgr(std::move(subscriptionIds)));
}

BillingMgr::BillingMgr(std::vector<std::string> subscriptionIds) : subscriptionIds_(std::move(subscriptionIds)) {}

// Wraps a listener's action so that it holds the manager weakly. An answer that arrives after the
// manager is gone is dropped; otherwise the lock keeps the manager alive while the action runs.
// Actions get the manager as their first argument and need not capture `this`.
template <class... A, class F>
std::function<void(A...)> BillingMgr::Weakly(F action) {
  return [manager = weak_from_this(), action = std::move(action)](A... args) {
    if (std::shared_ptr<BillingMgr> self = manager.lock()) action(*self, args...);
  };
}

// The callback serves setup and disconnection alike, so it can run more than once: with true after
// a good setup, then with false if the service is lost later.
void BillingMgr::Init(InitCallback onBillingClientInit) {
  BillingClientStateListener state(
      [onBillingClientInit] {
        if (onBillingClientInit) onBillingClientInit(BillingResult::Disconnected.getResponseCode(), false);
      },
      [onBillingClientInit](const JavaObject& result) {
        const int code = BillingResult(result).getResponseCode();
        if (onBillingClientInit) onBillingClientInit(code, code == OK);
      });
  PurchasesUpdatedListener updated(
      Weakly<JavaObject, JavaObject>([](BillingMgr& self, const JavaObject& result, const JavaObject& list) {
        // The slot is read when the update arrives, so a handler that Buy puts in long after Init
        // still hears it.
        self.CompleteAndAnswer(result, list, self.onPurchasesUpdated);
      }));
  engine::Result<JavaObject> client = BillingProxy::InitBillingClient(state.java(), updated.java());
  if (!client) {
    Log::e(TAG, "no billing client: " + client.ErrorText());
    if (onBillingClientInit) onBillingClientInit(BillingResult::Disconnected.getResponseCode(), false);
    return;
  }
  billingClient = BillingClient(*client);
}

BillingMgr& BillingMgr::SetPurchasesUpdatedEvent(PurchasesHandler handler) {
  // Buy replaces this handler once the details of its product arrive.
  onPurchasesUpdated = std::move(handler);
  return *this;
}

BillingMgr& BillingMgr::SetProductDetailsResponseEvent(ProductDetailsHandler handler) {
  // Each Buy replaces this handler as it starts.
  onProductDetailsResponse = std::move(handler);
  return *this;
}

BillingMgr& BillingMgr::SetPurchasesResponseEvent(PurchasesHandler handler) {
  // CheckSubscribe replaces this handler with an empty one.
  onPurchasesResponse = std::move(handler);
  return *this;
}

BillingMgr& BillingMgr::SetPurchaseHistoryResponseEvent(PurchaseHistoryHandler handler) {
  onPurchaseHistoryResponse = std::move(handler);
  return *this;
}

BillingMgr& BillingMgr::SetConsumeResponseEvent(ConsumeHandler handler) {
  // Hears acknowledged subscriptions as well as consumed purchases. Buy replaces it together with
  // the purchase handler.
  onConsumeResponse = std::move(handler);
  return *this;
}

std::string BillingMgr::GetProductType(const std::string& product) const {
  // An id missing from the list counts as a one-time product. A new subscription must therefore be
  // in the settings, or PendingPurchase would consume it instead of acknowledging it.
  const bool subscription =
      std::find(subscriptionIds_.begin(), subscriptionIds_.end(), product) != subscriptionIds_.end();
  return subscription ? ProductType::SUBS : ProductType::INAPP;
}

BillingMgr& BillingMgr::QueryProductDetails(const std::string& productType, const std::string& productIds) {
  ProductDetailsResponseListener listener(
      Weakly<JavaObject, JavaObject>([](BillingMgr& self, const JavaObject& result, const JavaObject& list) {
        const BillingResult answer(result);
        Answer(self.onProductDetailsResponse, answer, ReadList<ProductDetails>(answer, list));
      }));
  if (!Sent(BillingProxy::QueryProductDetails(billingClient, productType, productIds, listener.java()),
            "the details query of " + productIds)) {
    Answer(onProductDetailsResponse, BillingResult::Disconnected, std::vector<ProductDetails>{});
  }
  return *this;
}

// The outcome of the purchase screen arrives through the listener given to Init, not here. A
// launch that fails answers the same slot, so the waiting handler needs no second path.
BillingMgr& BillingMgr::LaunchBillingFlow(const ProductDetails& productDetails, const std::string& oldPurchaseToken,
                                          int prorationMode) {
  if (!Sent(BillingProxy::LaunchBillingFlow(billingClient, productDetails, oldPurchaseToken, prorationMode),
            "the purchase screen of " + productDetails.getProductId())) {
    Answer(onPurchasesUpdated, BillingResult::Disconnected, kNoPurchases);
  }
  return *this;
}

BillingMgr& BillingMgr::QueryPurchases(const std::string& productType) {
  // Holding the bare `this` is enough: RequestPurchases calls this handler either at once or from
  // a Weakly wrapper that keeps the manager alive.
  RequestPurchases(productType, [this](const BillingResult& result, const std::vector<Purchase>& purchases) {
    Answer(onPurchasesResponse, result, purchases);
  });
  return *this;
}

// Takes its handler as an argument instead of using a slot, so QueryPurchases and CheckSubscribe
// can share it. The handler must not be empty, because an unsent request calls it directly.
void BillingMgr::RequestPurchases(const std::string& productType, PurchasesHandler answer) {
  PurchasesResponseListener listener(Weakly<JavaObject, JavaObject>(
      [answer](BillingMgr& self, const JavaObject& result, const JavaObject& list) {
        self.CompleteAndAnswer(result, list, answer);
      }));
  if (!Sent(BillingProxy::QueryPurchases(billingClient, productType, listener.java()),
            "the purchases query of " + productType)) {
    answer(BillingResult::Disconnected, kNoPurchases);
  }
}

void BillingMgr::CompleteAndAnswer(const JavaObject& result, const JavaObject& list, const PurchasesHandler& answer) {
  const BillingResult read(result);
  const std::vector<Purchase> purchases = ReadList<Purchase>(read, list);
  // Completion goes out before the handler hears of the purchases. If it cannot be sent,
  // `onConsumeResponse` is answered within this call and ends a waiting flow; the purchase answer
  // that follows then finds the flow ended and does nothing.
  if (!purchases.empty()) PendingPurchase(purchases);
  Answer(answer, read, purchases);
}

BillingMgr& BillingMgr::QueryPurchasesHistory(const std::string& productType) {
  PurchaseHistoryResponseListener listener(
      Weakly<JavaObject, JavaObject>([](BillingMgr& self, const JavaObject& result, const JavaObject& list) {
        const BillingResult answer(result);
        // History records are passed on as they are; unlike purchases, they are not sent for
        // completion.
        Answer(self.onPurchaseHistoryResponse, answer, ReadList<PurchaseHistoryRecord>(answer, list));
      }));
  if (!Sent(BillingProxy::QueryPurchasesHistory(billingClient, productType, listener.java()),
            "the history query of " + productType)) {
    Answer(onPurchaseHistoryResponse, BillingResult::Disconnected, std::vector<PurchaseHistoryRecord>{});
  }
  return *this;
}

void BillingMgr::PendingPurchase(const std::vector<Purchase>& purchases) {
  for (const Purchase& purchase : purchases) {
    // Skipping acknowledged purchases keeps a repeated query from completing them again.
    if (purchase.isAcknowledged()) continue;
    const std::vector<std::string>& products = purchase.getProducts();
    const std::string& token = purchase.getPurchaseToken();
    engine::Status sent;
    // The first product decides for the whole purchase. With no products the empty id is looked
    // up, which leads to consumption unless the settings list it.
    if (GetProductType(products.empty() ? std::string() : products.front()) == ProductType::SUBS) {
      AcknowledgePurchaseResponseListener listener(
          Weakly<JavaObject>([token](BillingMgr& self, const JavaObject& result) {
            Answer(self.onConsumeResponse, BillingResult(result), token);
          }));
      sent = BillingProxy::AcknowledgePurchase(billingClient, purchase, listener.java());
    } else {
      ConsumeResponseListener listener(Weakly<JavaObject, std::string>(
          [](BillingMgr& self, const JavaObject& result, const std::string& consumedToken) {
            Answer(self.onConsumeResponse, BillingResult(result), consumedToken);
          }));
      sent = BillingProxy::ConsumePurchase(billingClient, purchase, listener.java());
    }
    // Every purchase is answered separately, and the token tells the handler which one it was.
    if (!Sent(sent, "the completion of " + token)) Answer(onConsumeResponse, BillingResult::Disconnected, token);
  }
}

void BillingMgr::Pay(const std::string& product, PayCallback onPayResponse, const std::string& entrance) {
  // A one-time product replaces no earlier purchase, hence the empty old token and the unknown
  // replacement policy.
  Buy(ProductType::INAPP, product, std::move(onPayResponse), "", UNKNOWN_SUBSCRIPTION_UPGRADE_DOWNGRADE_POLICY,
      entrance);
}

void BillingMgr::Subscribe(const std::string& product, PayCallback onSubscribeResponse,
                           const std::string& oldPurchaseToken, int prorationMode, const std::string& entrance) {
  Buy(ProductType::SUBS, product, std::move(onSubscribeResponse), oldPurchaseToken, prorationMode, entrance);
}

// Each handler goes into its slot before the request it waits for, so that a request which cannot
// be sent, and is answered at once, still reaches the flow.
void BillingMgr::Buy(const std::string& productType, const std::string& product, PayCallback callback,
                     const std::string& oldPurchaseToken, int prorationMode, const std::string& entrance) {
  // Shared by the three handlers below, so the flow lives until the slots that hold them are
  // filled anew.
  auto flow = std::make_shared<Flow>(Flow{std::move(callback), product, entrance});
  onProductDetailsResponse = [this, flow, oldPurchaseToken, prorationMode](
                                 const BillingResult& result, const std::vector<ProductDetails>& details) {
    if (flow->step != Flow::Step::AwaitingDetails) return;
    if (result.getResponseCode() != OK || details.empty()) {
      flow->End(result.getResponseCode(), "");
      return;
    }
    // The step changes before the launch because a failed launch answers `onPurchasesUpdated` at
    // once; in the old step that answer would be ignored and the caller would hear nothing.
    flow->step = Flow::Step::AwaitingPurchase;
    onPurchasesUpdated = [flow](const BillingResult& updated, const std::vector<Purchase>& bought) {
      if (flow->step != Flow::Step::AwaitingPurchase) return;
      // Bought purchases were sent for completion; the flow ends with the completion's answer.
      if (updated.getResponseCode() != OK || bought.empty()) flow->End(updated.getResponseCode(), "");
    };
    onConsumeResponse = [flow](const BillingResult& completed, const std::string& purchaseToken) {
      // For one new consumable, the OK update leaves the flow waiting, and the consumption's
      // answer ends it here with its code and token. Later completions find it ended.
      if (flow->step == Flow::Step::AwaitingPurchase) flow->End(completed.getResponseCode(), purchaseToken);
    };
    LaunchBillingFlow(details.front(), oldPurchaseToken, prorationMode);
  };
  Log::d(TAG, "buying " + product + " (" + productType + ") from " + entrance);
  QueryProductDetails(productType, product);
}

// Finds one-time purchases that were never completed: RequestPurchases sends them for completion,
// and their answers go to `onConsumeResponse`.
void BillingMgr::Restore() { QueryPurchases(ProductType::INAPP); }

void BillingMgr::CheckSubscribe(CheckSubscribeCallback onCheckSubscribeResponse) {
  // Keeps a handler set for an earlier query from hearing this check; one set before the answer
  // arrives will still hear it.
  onPurchasesResponse = [](const BillingResult&, const std::vector<Purchase>&) {};
  RequestPurchases(ProductType::SUBS, [this, onCheckSubscribeResponse](const BillingResult& result,
                                                                       const std::vector<Purchase>& purchases) {
    Answer(onPurchasesResponse, result, purchases);
    // Other purchase states are left out: one PURCHASED and one in another state give 1. A check
    // that could not be sent reports the Disconnected code and 0.
    const auto bought = std::count_if(purchases.begin(), purchases.end(), [](const Purchase& purchase) {
      return purchase.getPurchaseState() == PurchaseState::PURCHASED;
    });
    if (onCheckSubscribeResponse) onCheckSubscribeResponse(result.getResponseCode(), static_cast<int>(bought));
  });
}

}  // namespace KilnSDK::Billing
