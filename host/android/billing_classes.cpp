/*
 * Defines the billing library's Java classes on the simulated runtime, so that calls made on them
 * reach the host's BillingService and the answers come back through Java listeners. Objects carry
 * their C++ data in the instance's state, and getters just read it. A client is built through its
 * builder, connected with startConnection and then asked; a query or purchase on a client that
 * isn't connected is answered with kDisconnected, posted to the UI thread. The state a client
 * shares with pending callbacks sits behind a shared_ptr with its own mutex.
 */
#include <mutex>
#include <sstream>

#include "engine/core/json.h"
#include "host/android/android_classes.h"
#include "host/android/java_support.h"
#include "host/host.h"
#include "host/java/args.h"
#include "host/java/java_runtime.h"
#include "host/store/billing_service.h"

namespace host::android {
namespace {

using jni::Args;
using jni::Instance;
using jni::ObjectPtr;
using jni::Param;
using jni::Type;
using jni::Value;

const std::string kApi = "com.android.billingclient.api.";

struct BuilderState {
  ObjectPtr purchasesListener;
  bool pendingPurchases = false;
};

// The life of a client: startConnection moves it to Connecting, and the answer to Connected or
// back to Disconnected. Closed is final, since startConnection throws on it and a late answer
// changes only a client still in Connecting.
enum class Connection { Disconnected, Connecting, Connected, Closed };

// A billing client is touched from the main thread and from the UI thread's answers.
struct ClientState {
  // Guards connection, which calls and service answers both touch. It isn't recursive, so
  // connected() must not be called by code that already holds it.
  std::mutex mutex;
  ObjectPtr purchasesListener;
  Connection connection = Connection::Disconnected;
  bool connected() {
    std::lock_guard lock(mutex);
    return connection == Connection::Connected;
  }
};
using Client = std::shared_ptr<ClientState>;

struct ProductQuery {
  std::string type;
  std::vector<std::string> ids;
};

// The state of a BillingFlowParams object. It holds its own copy of the product, so a purchase
// doesn't depend on the ProductDetails object staying alive.
struct FlowParams {
  StoreProduct product;
  std::string oldToken;
  int prorationMode = 0;
};

// Makes an instance of a class under the kApi prefix and hangs the C++ state on it. The type put
// in here must be exactly the one later asked for with State: a ConsumeParams is read back as
// std::string, so a const char* would not do.
engine::Result<Value> Wrap(const std::string& cls, std::any state) {
  auto made = New(kApi + cls);
  if (!made) return engine::Error{made.ErrorText()};
  (*made)->state() = std::move(state);
  return Value(*made);
}

// The billing result object handed to listeners; a failure to build one reaches them as null.
Value ResultObject(const BillingAnswer& answer) {
  auto made = Wrap("BillingResult", answer);
  return made ? *made : Value(ObjectPtr());
}

// Wraps each item as an instance of cls and puts them in a Java list. Items that can't be wrapped
// are left out, so the list may be shorter than the input; an empty input still gives an empty
// list, and null means that the list itself couldn't be made.
template <class T>
Value ListOf(const std::string& cls, const std::vector<T>& items) {
  std::vector<Value> wrapped;
  for (const T& item : items) {
    auto made = Wrap(cls, item);
    if (made) wrapped.push_back(*made);
  }
  auto list = NewList(std::move(wrapped));
  return list ? Value(*list) : Value(ObjectPtr());
}

// Cuts a comma-separated id list, trimming spaces and dropping blank pieces: "a, b ,,c" gives a, b
// and c. Inner spaces stay, and other whitespace such as tabs isn't trimmed.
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

// Used only for the text of BillingResult.toString; getResponseCode gives the number itself. A
// code outside the table prints as its number.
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

// Purchase and PurchaseHistoryRecord both hand this text out. getPurchaseState returns the
// record's number as it is, so a record with state 2 reads 4 here and 2 there.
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
  // Each lambda captures its own copy of read, because the table may be a temporary that is gone
  // once registration ends, while the methods are called later.
  for (const auto& [name, read] : getters) {
    cls.Method(name, {}, [read](Instance& self, const Args&) -> engine::Result<Value> {
      return read(*self.State<State>());
    });
  }
}

// A parameters class built through its builder's one text setter: X.newBuilder().setter(text).build().
void DefineTextParams(jni::Runtime& runtime, const std::string& cls, const std::string& setter) {
  // The whole chain carries one std::string. newBuilder starts it empty, the setter overwrites it,
  // and build copies it into a new params object, so newBuilder().setPurchaseToken("t").build()
  // ends as a ConsumeParams whose state is "t". A second setter call wins, and build without one
  // gives empty text.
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
  // The getters common to both record classes. They are registered twice from this one table, so
  // an entry added here appears on Purchase and on PurchaseHistoryRecord.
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
  Getters<PurchaseRecord>(*purchase,
                          {{"getPurchaseState", [](const PurchaseRecord& p) { return Value(int32_t{p.purchaseState}); }},
                           {"getOrderId", [](const PurchaseRecord& p) { return Value(p.orderId); }},
                           {"getPackageName", [](const PurchaseRecord& p) { return Value(p.packageName); }},
                           {"isAcknowledged", [](const PurchaseRecord& p) { return Value(p.acknowledged); }},
                           {"isAutoRenewing", [](const PurchaseRecord& p) { return Value(p.autoRenewing); }}});
  Getters<PurchaseRecord>(*runtime.Define(kApi + "PurchaseHistoryRecord"), shared);
}

// Registers the product classes. Every nested object, from offer to pricing phase, carries a copy
// of the whole StoreProduct, so each level can read what it needs without a link to its parent.
void DefineProductDetails(jni::Runtime& runtime) {
  using P = StoreProduct;
  // A subscription gets a list with one offer, whose chain runs SubscriptionOfferDetails,
  // PricingPhases, then a list with one PricingPhase that holds the price. Other product types get
  // null instead of an empty list, and so does a failure on the way.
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
              {"toString", [](const P& p) { return Value("ProductDetails{productId='" + p.id + "', type='" + p.type + "'}"); }},
              {"getOneTimePurchaseOfferDetails",
               [](const P& p) -> Value {
                 if (p.type != "inapp") return ObjectPtr();
                 auto offer = Wrap("ProductDetails$OneTimePurchaseOfferDetails", p);
                 return offer ? *offer : Value(ObjectPtr());
               }},
              {"getSubscriptionOfferDetails", offerList}});
  // Shared by the one-time offer and the pricing phase, the two places where a price can be read.
  // The amount is in micros, so 1990000 stands for 1.99 in the given currency.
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
template <class Fn>
engine::Result<Value> WithBilling(Fn&& fn) {
  // The host is looked up on each call rather than kept from registration, so a call made with no
  // running host returns that error and fn never runs.
  auto host = RunningHost();
  if (!host) return engine::Error{host.ErrorText()};
  return fn(**host, (*host)->billing());
}

const BillingAnswer kDisconnected{billing_code::kServiceDisconnected, "Service not connected"};

// Answers a listener with "not connected", later, on the UI thread, as the library does.
void AnswerDisconnected(Host& host, ObjectPtr listener, const std::string& method, bool withList) {
  // The lambda owns the listener and a copy of the method name, since it may run after the calling
  // method has returned.
  host.Post(HostThread::AndroidUi, [listener = std::move(listener), method, withList] {
    std::vector<Value> args{ResultObject(kDisconnected)};
    // The argument count has to match the listener's method, so those that also take a list get
    // null for it.
    if (withList) args.push_back(ObjectPtr());
    CallListener(listener, method, std::move(args));
  });
}

// Registers the listener interfaces, the parameter classes, the client builder and the client. The
// client's asking methods share a shape: WithBilling finds the service, the connection is tested,
// and the answer reaches the listener through CallListener. isReady and endConnection don't need a
// host, as they touch only the client's state.
void DefineClient(jni::Runtime& runtime) {
  runtime.DefineInterface(kApi + "PurchasesUpdatedListener");
  runtime.DefineInterface(kApi + "BillingClientStateListener");
  runtime.DefineInterface(kApi + "ProductDetailsResponseListener");
  runtime.DefineInterface(kApi + "PurchasesResponseListener");
  runtime.DefineInterface(kApi + "PurchaseHistoryResponseListener");
  runtime.DefineInterface(kApi + "ConsumeResponseListener");
  runtime.DefineInterface(kApi + "AcknowledgePurchaseResponseListener");
  // These two have no Java builder here: their instances come from MakeQueryProductDetailsParams
  // and MakeBillingFlowParams, which set the state that the client methods read.
  runtime.Define(kApi + "QueryProductDetailsParams");
  runtime.Define(kApi + "BillingFlowParams");
  DefineTextParams(runtime, "QueryPurchasesParams", "setProductType");
  DefineTextParams(runtime, "QueryPurchaseHistoryParams", "setProductType");
  DefineTextParams(runtime, "ConsumeParams", "setPurchaseToken");
  DefineTextParams(runtime, "AcknowledgePurchaseParams", "setPurchaseToken");

  auto client = runtime.Define(kApi + "BillingClient");
  client->Static("newBuilder", {Param(Type::Object, "android.content.Context")}, [](const Args& a) -> engine::Result<Value> {
    if (a.IsNull(0)) return Exception("java.lang.IllegalArgumentException", "Please provide a valid Context.");
    return Wrap("BillingClient$Builder", BuilderState{});
  });
  auto builder = runtime.Define(kApi + "BillingClient$Builder");
  builder->Method("setListener", {Param(Type::Object, kApi + "PurchasesUpdatedListener")},
                  [](Instance& self, const Args& a) -> engine::Result<Value> {
                    self.State<BuilderState>()->purchasesListener = a.Object(0);
                    return Value(self.shared_from_this());
                  });
  builder->Method("enablePendingPurchases", {}, [](Instance& self, const Args&) -> engine::Result<Value> {
    self.State<BuilderState>()->pendingPurchases = true;
    return Value(self.shared_from_this());
  });
  builder->Method("build", {}, [](Instance& self, const Args&) -> engine::Result<Value> {
    const BuilderState& state = *self.State<BuilderState>();
    if (!state.purchasesListener) {
      return Exception("java.lang.IllegalArgumentException", "Please provide a valid listener for purchases updates.");
    }
    if (!state.pendingPurchases) {
      return Exception("java.lang.IllegalArgumentException", "Support for pending purchases must be enabled.");
    }
    // Every build makes a fresh client state that starts Disconnected. It lives behind a
    // shared_ptr because the connect callback may outlast the Java object and still needs the
    // mutex and connection.
    auto made = std::make_shared<ClientState>();
    made->purchasesListener = state.purchasesListener;
    return Wrap("BillingClient", Client(made));
  });

  auto clientOf = [](Instance& self) { return *self.State<Client>(); };
  client->Method("isReady", {}, [clientOf](Instance& self, const Args&) -> engine::Result<Value> {
    return Value(clientOf(self)->connected());
  });
  // Closes from any state, for good. It tells no listener; a connect answer still on its way finds
  // Closed and leaves it so.
  client->Method("endConnection", {}, [clientOf](Instance& self, const Args&) -> engine::Result<Value> {
    Client c = clientOf(self);
    std::lock_guard lock(c->mutex);
    c->connection = Connection::Closed;
    return Value(jni::Void{});
  });
  client->Method("startConnection", {Param(Type::Object, kApi + "BillingClientStateListener")},
                 [clientOf](Instance& self, const Args& a) {
                   return WithBilling([&](Host&, BillingService& billing) -> engine::Result<Value> {
                     Client c = clientOf(self);
                     {
                       // The block ends the lock before Connect is called, since the answer takes
                       // the same mutex; an answer given on this thread with the lock still held
                       // would deadlock.
                       std::lock_guard lock(c->mutex);
                       if (c->connection == Connection::Closed) {
                         return Exception("java.lang.IllegalStateException", "the client was closed");
                       }
                       c->connection = Connection::Connecting;
                     }
                     billing.Connect([c, listener = a.Object(0)](BillingAnswer answer) {
                       {
                         std::lock_guard lock(c->mutex);
                         // Only a client still waiting takes the outcome. If endConnection ran
                         // meanwhile, an OK answer must not turn Closed into Connected.
                         if (c->connection == Connection::Connecting) {
                           c->connection = answer.code == billing_code::kOk ? Connection::Connected
                                                                            : Connection::Disconnected;
                         }
                       }
                       // Called outside the lock, so that the listener can use the client at once;
                       // isReady takes the same mutex. It is told the service's answer even if the
                       // client was closed in between.
                       CallListener(listener, "onBillingSetupFinished", {ResultObject(answer)});
                     });
                     return Value(jni::Void{});
                   });
                 });
  client->Method("queryProductDetailsAsync",
                 {Param(Type::Object, kApi + "QueryProductDetailsParams"),
                  Param(Type::Object, kApi + "ProductDetailsResponseListener")},
                 [clientOf](Instance& self, const Args& a) {
                   return WithBilling([&](Host& host, BillingService& billing) -> engine::Result<Value> {
                     const std::string method = "onProductDetailsResponse";
                     // The connection is tested before the parameters, so null parameters on an
                     // unconnected client lead to a listener answer, not an exception.
                     if (!clientOf(self)->connected()) {
                       AnswerDisconnected(host, a.Object(1), method, true);
                     } else if (a.IsNull(0)) {
                       return Exception("java.lang.NullPointerException", "params are null");
                     } else {
                       const ProductQuery& query = *a.Object(0)->State<ProductQuery>();
                       billing.QueryProductDetails(query.type, query.ids,
                                                   [listener = a.Object(1), method](BillingAnswer answer,
                                                                                    std::vector<StoreProduct> found) {
                                                     CallListener(listener, method,
                                                                  {ResultObject(answer), ListOf("ProductDetails", found)});
                                                   });
                     }
                     return Value(jni::Void{});
                   });
                 });
  // Starts a purchase. The returned result tells only whether the flow could start; the outcome
  // goes to the PurchasesUpdatedListener given to the client's builder, not to a listener passed
  // with the call.
  client->Method(
      "launchBillingFlow", {Param(Type::Object, "android.app.Activity"), Param(Type::Object, kApi + "BillingFlowParams")},
      [clientOf](Instance& self, const Args& a) {
        return WithBilling([&](Host& host, BillingService& billing) -> engine::Result<Value> {
          Client c = clientOf(self);
          ObjectPtr listener;
          {
            // Copies the listener out under the lock, and tell keeps that copy, so this lock isn't
            // needed when the answer arrives.
            std::lock_guard lock(c->mutex);
            listener = c->purchasesListener;
          }
          // No purchases means null here, where ListOf alone would give an empty list.
          auto tell = [listener](BillingAnswer answer, std::vector<PurchaseRecord> bought) {
            CallListener(listener, "onPurchasesUpdated",
                         {ResultObject(answer), bought.empty() ? Value(ObjectPtr()) : ListOf("Purchase", bought)});
          };
          // A disconnected client is reported twice: the listener hears it later on the UI thread,
          // and the caller gets it at once as the return value.
          if (!c->connected()) {
            host.Post(HostThread::AndroidUi, [tell] { tell(kDisconnected, {}); });
            return ResultObject(kDisconnected);
          }
          if (a.IsNull(0) || a.IsNull(1)) return Exception("java.lang.NullPointerException", "activity or params are null");
          const FlowParams& flow = *a.Object(1)->State<FlowParams>();
          billing.Purchase(flow.product, flow.oldToken, tell);
          return ResultObject(BillingAnswer{});
        });
      });

  // The three queries that answer a result and a list of records, and the two completions.
  struct ListQuery {
    // The client's method, its parameter class, its listener interface, the listener's method and
    // the class each record is wrapped in. The class names must match those registered in this
    // file, as nothing but the text ties them together.
    const char* method;
    const char* params;
    const char* listener;
    const char* answer;
    const char* item;
    void (BillingService::*run)(const std::string&, std::function<void(BillingAnswer, std::vector<PurchaseRecord>)>);
  };
  for (const ListQuery& q : {ListQuery{"queryPurchasesAsync", "QueryPurchasesParams", "PurchasesResponseListener",
                                       "onQueryPurchasesResponse", "Purchase", &BillingService::QueryPurchases},
                             ListQuery{"queryPurchaseHistoryAsync", "QueryPurchaseHistoryParams",
                                       "PurchaseHistoryResponseListener", "onPurchaseHistoryResponse",
                                       "PurchaseHistoryRecord", &BillingService::QueryHistory}}) {
    // q is captured by value because the table lives only as long as the loop. Its names are
    // string literals, which last for the whole run. The text passed to the service is the product
    // type from setProductType.
    client->Method(q.method, {Param(Type::Object, kApi + q.params), Param(Type::Object, kApi + q.listener)},
                   [clientOf, q](Instance& self, const Args& a) {
                     return WithBilling([&](Host& host, BillingService& billing) -> engine::Result<Value> {
                       if (!clientOf(self)->connected()) {
                         AnswerDisconnected(host, a.Object(1), q.answer, true);
                       } else if (a.IsNull(0)) {
                         return Exception("java.lang.NullPointerException", "params are null");
                       } else {
                         (billing.*q.run)(*a.Object(0)->State<std::string>(),
                                          [listener = a.Object(1), q](BillingAnswer answer, std::vector<PurchaseRecord> found) {
                                            CallListener(listener, q.answer, {ResultObject(answer), ListOf(q.item, found)});
                                          });
                       }
                       return Value(jni::Void{});
                     });
                   });
  }
  // Consumes a purchase by token. The null test comes before the connection test, the reverse of
  // the queries, because the token is needed for the disconnected answer as well.
  client->Method("consumeAsync",
                 {Param(Type::Object, kApi + "ConsumeParams"), Param(Type::Object, kApi + "ConsumeResponseListener")},
                 [clientOf](Instance& self, const Args& a) {
                   return WithBilling([&](Host& host, BillingService& billing) -> engine::Result<Value> {
                     if (a.IsNull(0)) return Exception("java.lang.NullPointerException", "params are null");
                     const std::string token = *a.Object(0)->State<std::string>();
                     if (!clientOf(self)->connected()) {
                       // AnswerDisconnected doesn't fit here: this listener's second argument is
                       // the token, not a list.
                       host.Post(HostThread::AndroidUi, [listener = a.Object(1), token] {
                         CallListener(listener, "onConsumeResponse", {ResultObject(kDisconnected), token});
                       });
                     } else {
                       billing.Consume(token, [listener = a.Object(1)](BillingAnswer answer, std::string consumed) {
                         CallListener(listener, "onConsumeResponse", {ResultObject(answer), consumed});
                       });
                     }
                     return Value(jni::Void{});
                   });
                 });
  // Like consumeAsync it throws on null parameters even when disconnected. Its listener takes just
  // a result, so withList is false.
  client->Method("acknowledgePurchase",
                 {Param(Type::Object, kApi + "AcknowledgePurchaseParams"),
                  Param(Type::Object, kApi + "AcknowledgePurchaseResponseListener")},
                 [clientOf](Instance& self, const Args& a) {
                   return WithBilling([&](Host& host, BillingService& billing) -> engine::Result<Value> {
                     if (a.IsNull(0)) return Exception("java.lang.NullPointerException", "params are null");
                     if (!clientOf(self)->connected()) {
                       AnswerDisconnected(host, a.Object(1), "onAcknowledgePurchaseResponse", false);
                     } else {
                       billing.Acknowledge(*a.Object(0)->State<std::string>(), [listener = a.Object(1)](BillingAnswer answer) {
                         CallListener(listener, "onAcknowledgePurchaseResponse", {ResultObject(answer)});
                       });
                     }
                     return Value(jni::Void{});
                   });
                 });
}

}  // namespace

engine::Result<Value> MakeQueryProductDetailsParams(const std::string& productType, const std::string& productIds) {
  return Wrap("QueryProductDetailsParams", ProductQuery{productType, SplitIds(productIds)});
}

// Takes the product out of a ProductDetails object and copies it. Other objects made from a
// StoreProduct, such as an offer, pass the test too, as they hold the same state type.
engine::Result<Value> MakeBillingFlowParams(const ObjectPtr& productDetails, const std::string& oldToken,
                                            int prorationMode) {
  const StoreProduct* product = productDetails->State<StoreProduct>();
  if (!product) return Exception("java.lang.IllegalArgumentException", "not a product details object");
  return Wrap("BillingFlowParams", FlowParams{*product, oldToken, prorationMode});
}

void RegisterBillingClasses(jni::Runtime& runtime) {
  DefineResultAndRecords(runtime);
  DefineProductDetails(runtime);
  DefineClient(runtime);
}

}  // namespace host::android
