/*
 * Builds the Java proxies that implement the billing library's listener interfaces and forwards
 * their calls to the main looper. Each listener's constructor wraps its callbacks with Posting and
 * gives them to MakeProxy, which binds them to the named interface. The callbacks move into the
 * proxy's handlers, so a listener itself keeps just the Java reference.
 */
#include "sdk/billing/billing_listeners.h"

#include <utility>

#include "framework/core/log.h"
#include "framework/core/main_looper.h"
#include "host/java/java_proxy.h"
#include "sdk/billing/billing_proxy.h"
#include "sdk/billing/java_reads.h"

namespace KilnSDK::Billing {
namespace {

using host::jni::Args;
using host::jni::ProxyHandler;
using host::jni::ProxyHandlers;

// Has no general body, so a callback with a parameter type other than the two below fails to link
// instead of being misread.
template <class T>
T Argument(const Args& args, size_t i);
template <>
JavaObject Argument<JavaObject>(const Args& args, size_t i) {
  return JavaObject(args.Object(i));
}
template <>
std::string Argument<std::string>(const Args& args, size_t i) {
  return args.String(i);
}

// A proxy method that posts the callback, with the call's arguments read now, to the main thread.
// Without a callback it still answers the library's call (a proxy lacking the method would fail it).
template <class... A>
ProxyHandler Posting(std::function<void(A...)> callback) {
  if (!callback) return [](const Args&) {};
  return [callback = std::move(callback)](const Args& args) {
    // The index sequence pairs each parameter type with its position: for JavaObject and
    // std::string it reads argument 0 as an object and argument 1 as text.
    [&]<size_t... I>(std::index_sequence<I...>) {
      PostMainLooper(callback, Argument<A>(args, I)...);
    }(std::index_sequence_for<A...>{});
  };
}

JavaObject MakeProxy(std::string_view interfaceName, ProxyHandlers handlers) {
  engine::Result<JavaObject> proxy =
      host::jni::JavaProxy::Create(std::string(kBillingApi) + std::string(interfaceName), std::move(handlers));
  if (!proxy) {
    Log::e(BillingProxy::TAG, proxy.ErrorText());
    return {};
  }
  return *proxy;
}

}  // namespace

BillingClientStateListener::BillingClientStateListener(std::function<void()> disconnectedAction,
                                                       std::function<void(JavaObject)> callback)
    : java_(MakeProxy("BillingClientStateListener",
                      {{"onBillingServiceDisconnected", Posting(std::move(disconnectedAction))},
                       {"onBillingSetupFinished", Posting(std::move(callback))}})) {}

// The interface type supplies both the Java interface's name and its method's name; both must
// match the library's spelling.
template <class Interface, class... A>
ResponseListener<Interface, A...>::ResponseListener(Callback callback)
    : java_(MakeProxy(Interface::kName, {{std::string(Interface::kMethod), Posting(std::move(callback))}})) {}

// The constructor's body is in this source file, so each combination other files use must be
// instantiated here; a new listener alias without its line would not link.
template class ResponseListener<PurchasesUpdatedInterface, JavaObject, JavaObject>;
template class ResponseListener<PurchasesResponseInterface, JavaObject, JavaObject>;
template class ResponseListener<PurchaseHistoryResponseInterface, JavaObject, JavaObject>;
template class ResponseListener<ProductDetailsResponseInterface, JavaObject, JavaObject>;
template class ResponseListener<ConsumeResponseInterface, JavaObject, std::string>;
template class ResponseListener<AcknowledgePurchaseResponseInterface, JavaObject>;

}  // namespace KilnSDK::Billing
