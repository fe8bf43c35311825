#include <mutex>

#include "host/android/billing_support.h"
#include "host/host.h"
#include "host/java/args.h"
#include "host/java/java_runtime.h"

namespace host::android::billing {
namespace {

struct BuilderState {
  ObjectPtr purchasesListener;
  bool pendingPurchases = false;
};

enum class Connection { Disconnected, Connecting, Connected, Closed };

// A billing client is touched from the main thread and from the UI thread's answers.
struct ClientState {
  std::mutex mutex;
  ObjectPtr purchasesListener;
  Connection connection = Connection::Disconnected;
  bool connected() {
    std::lock_guard lock(mutex);
    return connection == Connection::Connected;
  }
};
using Client = std::shared_ptr<ClientState>;

template <class Fn>
engine::Result<Value> WithBilling(Fn&& fn) {
  auto host = RunningHost();
  if (!host) return engine::Error{host.ErrorText()};
  return fn(**host, (*host)->billing());
}

const BillingAnswer kDisconnected{billing_code::kServiceDisconnected, "Service not connected"};

// Answers a listener with "not connected", later, on the UI thread, as the library does.
void AnswerDisconnected(Host& host, ObjectPtr listener, const std::string& method, bool withList) {
  host.Post(HostThread::AndroidUi, [listener = std::move(listener), method, withList] {
    std::vector<Value> args;
    args.reserve(2);
    args.push_back(ResultObject(kDisconnected));
    if (withList) args.emplace_back(std::in_place_type<ObjectPtr>, nullptr);
    CallListener(listener, method, std::move(args));
  });
}

}  // namespace

void DefineBillingClient(jni::Runtime& runtime) {
  runtime.DefineInterface(kApi + "PurchasesUpdatedListener");
  runtime.DefineInterface(kApi + "BillingClientStateListener");
  runtime.DefineInterface(kApi + "ProductDetailsResponseListener");
  runtime.DefineInterface(kApi + "PurchasesResponseListener");
  runtime.DefineInterface(kApi + "PurchaseHistoryResponseListener");
  runtime.DefineInterface(kApi + "ConsumeResponseListener");
  runtime.DefineInterface(kApi + "AcknowledgePurchaseResponseListener");

  auto client = runtime.Define(kApi + "BillingClient");
  client->Static("newBuilder", {Param(Type::Object, "android.content.Context")},
                 [](const Args& a) -> engine::Result<Value> {
                   if (a.IsNull(0))
                     return Exception("java.lang.IllegalArgumentException", "Please provide a valid Context.");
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
    auto made = std::make_shared<ClientState>();
    made->purchasesListener = state.purchasesListener;
    return Wrap("BillingClient", Client(made));
  });

  auto clientOf = [](Instance& self) { return *self.State<Client>(); };
  client->Method("isReady", {}, [clientOf](Instance& self, const Args&) -> engine::Result<Value> {
    return Value(clientOf(self)->connected());
  });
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
                       std::lock_guard lock(c->mutex);
                       if (c->connection == Connection::Closed) {
                         return Exception("java.lang.IllegalStateException", "the client was closed");
                       }
                       c->connection = Connection::Connecting;
                     }
                     billing.Connect([c, listener = a.Object(0)](BillingAnswer answer) {
                       {
                         std::lock_guard lock(c->mutex);
                         if (c->connection == Connection::Connecting) {
                           c->connection =
                               answer.code == billing_code::kOk ? Connection::Connected : Connection::Disconnected;
                         }
                       }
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
                     if (!clientOf(self)->connected()) {
                       AnswerDisconnected(host, a.Object(1), method, true);
                     } else if (a.IsNull(0)) {
                       return Exception("java.lang.NullPointerException", "params are null");
                     } else {
                       const ProductQuery& query = *a.Object(0)->State<ProductQuery>();
                       billing.QueryProductDetails(
                           query.type, query.ids,
                           [listener = a.Object(1), method](BillingAnswer answer, std::vector<StoreProduct> found) {
                             CallListener(listener, method, {ResultObject(answer), ListOf("ProductDetails", found)});
                           });
                     }
                     return Value(jni::Void{});
                   });
                 });
  client->Method("launchBillingFlow",
                 {Param(Type::Object, "android.app.Activity"), Param(Type::Object, kApi + "BillingFlowParams")},
                 [clientOf](Instance& self, const Args& a) {
                   return WithBilling([&](Host& host, BillingService& billing) -> engine::Result<Value> {
                     Client c = clientOf(self);
                     ObjectPtr listener;
                     {
                       std::lock_guard lock(c->mutex);
                       listener = c->purchasesListener;
                     }
                     auto tell = [listener](BillingAnswer answer, std::vector<PurchaseRecord> bought) {
                       CallListener(
                           listener, "onPurchasesUpdated",
                           {ResultObject(answer), bought.empty() ? Value(ObjectPtr()) : ListOf("Purchase", bought)});
                     };
                     if (!c->connected()) {
                       host.Post(HostThread::AndroidUi, [tell] { tell(kDisconnected, {}); });
                       return ResultObject(kDisconnected);
                     }
                     if (a.IsNull(0) || a.IsNull(1))
                       return Exception("java.lang.NullPointerException", "activity or params are null");
                     const FlowParams& flow = *a.Object(1)->State<FlowParams>();
                     billing.Purchase(flow.product, flow.oldToken, tell);
                     return ResultObject(BillingAnswer{});
                   });
                 });

  // The three queries that answer a result and a list of records, and the two completions.
  struct ListQuery {
    const char* method;
    const char* params;
    const char* listener;
    const char* answer;
    const char* item;
    void (BillingService::*run)(const std::string&, std::function<void(BillingAnswer, std::vector<PurchaseRecord>)>);
  };
  for (const ListQuery& q :
       {ListQuery{"queryPurchasesAsync", "QueryPurchasesParams", "PurchasesResponseListener",
                  "onQueryPurchasesResponse", "Purchase", &BillingService::QueryPurchases},
        ListQuery{"queryPurchaseHistoryAsync", "QueryPurchaseHistoryParams", "PurchaseHistoryResponseListener",
                  "onPurchaseHistoryResponse", "PurchaseHistoryRecord", &BillingService::QueryHistory}}) {
    client->Method(q.method, {Param(Type::Object, kApi + q.params), Param(Type::Object, kApi + q.listener)},
                   [clientOf, q](Instance& self, const Args& a) {
                     return WithBilling([&](Host& host, BillingService& billing) -> engine::Result<Value> {
                       if (!clientOf(self)->connected()) {
                         AnswerDisconnected(host, a.Object(1), q.answer, true);
                       } else if (a.IsNull(0)) {
                         return Exception("java.lang.NullPointerException", "params are null");
                       } else {
                         (billing.*q.run)(
                             *a.Object(0)->State<std::string>(),
                             [listener = a.Object(1), q](BillingAnswer answer, std::vector<PurchaseRecord> found) {
                               CallListener(listener, q.answer, {ResultObject(answer), ListOf(q.item, found)});
                             });
                       }
                       return Value(jni::Void{});
                     });
                   });
  }
  client->Method("consumeAsync",
                 {Param(Type::Object, kApi + "ConsumeParams"), Param(Type::Object, kApi + "ConsumeResponseListener")},
                 [clientOf](Instance& self, const Args& a) {
                   return WithBilling([&](Host& host, BillingService& billing) -> engine::Result<Value> {
                     if (a.IsNull(0)) return Exception("java.lang.NullPointerException", "params are null");
                     const std::string token = *a.Object(0)->State<std::string>();
                     if (!clientOf(self)->connected()) {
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
  client->Method("acknowledgePurchase",
                 {Param(Type::Object, kApi + "AcknowledgePurchaseParams"),
                  Param(Type::Object, kApi + "AcknowledgePurchaseResponseListener")},
                 [clientOf](Instance& self, const Args& a) {
                   return WithBilling([&](Host& host, BillingService& billing) -> engine::Result<Value> {
                     if (a.IsNull(0)) return Exception("java.lang.NullPointerException", "params are null");
                     if (!clientOf(self)->connected()) {
                       AnswerDisconnected(host, a.Object(1), "onAcknowledgePurchaseResponse", false);
                     } else {
                       billing.Acknowledge(
                           *a.Object(0)->State<std::string>(), [listener = a.Object(1)](BillingAnswer answer) {
                             CallListener(listener, "onAcknowledgePurchaseResponse", {ResultObject(answer)});
                           });
                     }
                     return Value(jni::Void{});
                   });
                 });
}

}  // namespace host::android::billing
