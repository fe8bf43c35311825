#include <sstream>

#include "engine/core/json.h"
#include "host/android/android_classes.h"
#include "host/android/billing_support.h"
#include "host/java/args.h"
#include "host/java/java_runtime.h"

namespace host::android {
namespace billing {
namespace {

std::vector<std::string> SplitIds(const std::string& text) {
  std::vector<std::string> ids;
  std::stringstream stream(text);
  for (std::string id; std::getline(stream, id, ',');) {
    const size_t first = id.find_first_not_of(' ');
    const size_t last = id.find_last_not_of(' ');
    if (first != std::string::npos) ids.push_back(id.substr(first, last - first + 1));
  }
  return ids;
}

std::string ResponseName(int code) {
  switch (code) {
    case -3: return "SERVICE_TIMEOUT";
    case -2: return "FEATURE_NOT_SUPPORTED";
    case -1: return "SERVICE_DISCONNECTED";
    case 0: return "OK";
    case 1: return "USER_CANCELED";
    case 2: return "SERVICE_UNAVAILABLE";
    case 3: return "BILLING_UNAVAILABLE";
    case 4: return "ITEM_UNAVAILABLE";
    case 5: return "DEVELOPER_ERROR";
    case 6: return "ERROR";
    case 7: return "ITEM_ALREADY_OWNED";
    case 8: return "ITEM_NOT_OWNED";
    default: return std::to_string(code);
  }
}

std::string OriginalJson(const PurchaseRecord& p) {
  // The store's own form, in which a pending purchase has state 4 and a bought one 0.
  return engine::Json{{"orderId", p.orderId},
                      {"packageName", p.packageName},
                      {"productId", p.productId},
                      {"purchaseTime", p.purchaseTime},
                      {"purchaseState", p.purchaseState == 2 ? 4 : 0},
                      {"purchaseToken", p.purchaseToken},
                      {"quantity", p.quantity},
                      {"autoRenewing", p.autoRenewing},
                      {"acknowledged", p.acknowledged}}
      .dump();
}

template <class State>
using Getter = std::function<Value(const State&)>;

// Plain getters that read the object's state.
template <class State>
void Getters(jni::ClassDef& cls, const std::vector<std::pair<const char*, Getter<State>>>& getters) {
  for (const auto& getter : getters) {
    // Named, not a structured binding: clang 14 (the fuzz build) cannot capture those.
    const Getter<State>& read = getter.second;
    cls.Method(getter.first, {},
               [read](Instance& self, const Args&) -> engine::Result<Value> { return read(*self.State<State>()); });
  }
}

// A parameters class built through its builder's one text setter: X.newBuilder().setter(text).build().
void DefineTextParams(jni::Runtime& runtime, const std::string& cls, const std::string& setter) {
  runtime.Define(kApi + cls)->Static("newBuilder", {}, [cls](const Args&) {
    return Wrap(cls + "$Builder", std::string());
  });
  auto builder = runtime.Define(kApi + cls + "$Builder");
  builder->Method(setter, {Type::String}, [](Instance& self, const Args& a) -> engine::Result<Value> {
    self.state() = a.String(0);
    return Value(self.shared_from_this());
  });
  builder->Method("build", {}, [cls](Instance& self, const Args&) { return Wrap(cls, *self.State<std::string>()); });
}

void DefineResultAndRecords(jni::Runtime& runtime) {
  Getters<BillingAnswer>(*runtime.Define(kApi + "BillingResult"),
                         {{"getResponseCode", [](const BillingAnswer& a) { return Value(int32_t{a.code}); }},
                          {"getDebugMessage", [](const BillingAnswer& a) { return Value(a.message); }},
                          {"toString", [](const BillingAnswer& a) {
                             return Value("Response Code: " + ResponseName(a.code) + ", Debug Message: " + a.message);
                           }}});

  auto products = [](const PurchaseRecord& p) {
    auto list = NewList({p.productId});
    return list ? Value(*list) : Value(ObjectPtr());
  };
  const std::vector<std::pair<const char*, Getter<PurchaseRecord>>> shared = {
      {"getOriginalJson", [](const PurchaseRecord& p) { return Value(OriginalJson(p)); }},
      {"getQuantity", [](const PurchaseRecord& p) { return Value(int32_t{p.quantity}); }},
      {"getPurchaseTime", [](const PurchaseRecord& p) { return Value(int64_t{p.purchaseTime}); }},
      {"getDeveloperPayload", [](const PurchaseRecord&) { return Value(std::string()); }},
      {"getPurchaseToken", [](const PurchaseRecord& p) { return Value(p.purchaseToken); }},
      {"getSignature", [](const PurchaseRecord& p) { return Value("sim-signature-" + p.orderId); }},
      {"toString", [](const PurchaseRecord& p) { return Value("Purchase. Json: " + OriginalJson(p)); }},
      {"getProducts", products}};
  auto purchase = runtime.Define(kApi + "Purchase");
  Getters<PurchaseRecord>(*purchase, shared);
  Getters<PurchaseRecord>(
      *purchase, {{"getPurchaseState", [](const PurchaseRecord& p) { return Value(int32_t{p.purchaseState}); }},
                  {"getOrderId", [](const PurchaseRecord& p) { return Value(p.orderId); }},
                  {"getPackageName", [](const PurchaseRecord& p) { return Value(p.packageName); }},
                  {"isAcknowledged", [](const PurchaseRecord& p) { return Value(p.acknowledged); }},
                  {"isAutoRenewing", [](const PurchaseRecord& p) { return Value(p.autoRenewing); }}});
  Getters<PurchaseRecord>(*runtime.Define(kApi + "PurchaseHistoryRecord"), shared);
}

void DefineProductDetails(jni::Runtime& runtime) {
  using P = StoreProduct;
  auto offerList = [](const P& p) -> Value {
    if (p.type != "subs") return ObjectPtr();
    auto offer = Wrap("ProductDetails$SubscriptionOfferDetails", p);
    if (!offer) return ObjectPtr();
    auto list = NewList({*offer});
    return list ? Value(*list) : Value(ObjectPtr());
  };
  Getters<P>(*runtime.Define(kApi + "ProductDetails"),
             {{"getProductId", [](const P& p) { return Value(p.id); }},
              {"getProductType", [](const P& p) { return Value(p.type); }},
              {"getTitle", [](const P& p) { return Value(p.title); }},
              {"getName", [](const P& p) { return Value(p.name); }},
              {"getDescription", [](const P& p) { return Value(p.description); }},
              {"toString",
               [](const P& p) { return Value("ProductDetails{productId='" + p.id + "', type='" + p.type + "'}"); }},
              {"getOneTimePurchaseOfferDetails",
               [](const P& p) -> Value {
                 if (p.type != "inapp") return ObjectPtr();
                 auto offer = Wrap("ProductDetails$OneTimePurchaseOfferDetails", p);
                 return offer ? *offer : Value(ObjectPtr());
               }},
              {"getSubscriptionOfferDetails", offerList}});
  const std::vector<std::pair<const char*, Getter<P>>> price = {
      {"getFormattedPrice", [](const P& p) { return Value(p.formattedPrice); }},
      {"getPriceAmountMicros", [](const P& p) { return Value(int64_t{p.priceMicros}); }},
      {"getPriceCurrencyCode", [](const P& p) { return Value(p.currency); }}};
  Getters<P>(*runtime.Define(kApi + "ProductDetails$OneTimePurchaseOfferDetails"), price);
  Getters<P>(*runtime.Define(kApi + "ProductDetails$SubscriptionOfferDetails"),
             {{"getOfferToken", [](const P& p) { return Value("sim-offer-" + p.id); }},
              {"getBasePlanId", [](const P& p) { return Value(p.id + "-base"); }},
              {"getPricingPhases", [](const P& p) -> Value {
                 auto phases = Wrap("ProductDetails$PricingPhases", p);
                 return phases ? *phases : Value(ObjectPtr());
               }}});
  Getters<P>(*runtime.Define(kApi + "ProductDetails$PricingPhases"),
             {{"getPricingPhaseList", [](const P& p) -> Value {
                 auto phase = Wrap("ProductDetails$PricingPhase", p);
                 if (!phase) return ObjectPtr();
                 auto list = NewList({*phase});
                 return list ? Value(*list) : Value(ObjectPtr());
               }}});
  auto phase = runtime.Define(kApi + "ProductDetails$PricingPhase");
  Getters<P>(*phase, price);
  // One phase that renews for ever: no cycle count, recurrence INFINITE_RECURRING (1).
  Getters<P>(*phase, {{"getBillingPeriod", [](const P& p) { return Value(p.billingPeriod); }},
                      {"getBillingCycleCount", [](const P&) { return Value(int32_t{0}); }},
                      {"getRecurrenceMode", [](const P&) { return Value(int32_t{1}); }}});
}

// The client's calls: each needs a running host and, past the connection, a connected client.

}  // namespace

engine::Result<Value> Wrap(const std::string& cls, std::any state) {
  auto made = New(kApi + cls);
  if (!made) return engine::Error{made.ErrorText()};
  (*made)->state() = std::move(state);
  return Value(*made);
}

Value ResultObject(const BillingAnswer& answer) {
  auto made = Wrap("BillingResult", answer);
  return made ? *made : Value(ObjectPtr());
}

void DefineBillingObjects(jni::Runtime& runtime) {
  DefineResultAndRecords(runtime);
  DefineProductDetails(runtime);
  runtime.Define(kApi + "QueryProductDetailsParams");
  runtime.Define(kApi + "BillingFlowParams");
  DefineTextParams(runtime, "QueryPurchasesParams", "setProductType");
  DefineTextParams(runtime, "QueryPurchaseHistoryParams", "setProductType");
  DefineTextParams(runtime, "ConsumeParams", "setPurchaseToken");
  DefineTextParams(runtime, "AcknowledgePurchaseParams", "setPurchaseToken");
}

}  // namespace billing

using billing::FlowParams;
using billing::ProductQuery;
using billing::Wrap;

engine::Result<jni::Value> MakeQueryProductDetailsParams(const std::string& productType,
                                                         const std::string& productIds) {
  return Wrap("QueryProductDetailsParams", ProductQuery{productType, billing::SplitIds(productIds)});
}

engine::Result<jni::Value> MakeBillingFlowParams(const jni::ObjectPtr& productDetails, const std::string& oldToken,
                                                 int prorationMode) {
  const StoreProduct* product = productDetails->State<StoreProduct>();
  if (!product) return Exception("java.lang.IllegalArgumentException", "not a product details object");
  return Wrap("BillingFlowParams", FlowParams{*product, oldToken, prorationMode});
}

void RegisterBillingClasses(jni::Runtime& runtime) {
  billing::DefineBillingObjects(runtime);
  billing::DefineBillingClient(runtime);
}

}  // namespace host::android
