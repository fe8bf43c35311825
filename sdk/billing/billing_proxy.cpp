/*
 * Turns each billing request into a chain of Java calls: a parameter object is built first, then
 * handed to the client's method together with the caller's listener. Consuming, acknowledging and
 * the two purchase queries share one helper, because their parameters need a single text. Product
 * details and the purchase screen get their parameters from the host activity instead. A step's
 * result is checked before the next step uses it, so the first failure ends the chain and its
 * error text is what the caller gets.
 */
#include "sdk/billing/billing_proxy.h"

#include <string_view>

#include "framework/core/kiln2_platform.h"

namespace KilnSDK::Billing {
namespace {

using host::jni::JavaClass;

// The package constant already ends in a dot, so "ConsumeParams" becomes
// "com.android.billingclient.api.ConsumeParams".
std::string ApiClass(std::string_view name) { return std::string(kBillingApi) + std::string(name); }

// Carries the error text of a failed Result<JavaObject> over to methods that return a plain
// Status.
engine::Status Failed(const std::string& why) { return engine::Error{why}; }

// The parameters a library class builds from one text: X.newBuilder().setter(text).build().
engine::Result<JavaObject> TextParams(std::string_view paramsClass, std::string_view setter, const std::string& text) {
  // newBuilder is static and is called on the class; the setter and build are called on the
  // objects that come back.
  engine::Result<JavaObject> builder = JavaClass(ApiClass(paramsClass)).CallStatic<JavaObject>("newBuilder");
  if (!builder) return builder;
  engine::Result<JavaObject> set = builder->Call<JavaObject>(setter, text);
  if (!set) return set;
  return set->Call<JavaObject>("build");
}

// client.method(params, listener) with parameters built from one text.
engine::Status CallWithTextParams(const BillingClient& client, std::string_view method, std::string_view paramsClass,
                                  std::string_view setter, const std::string& text, const JavaObject& listener) {
  // For a consume request this builds ConsumeParams.newBuilder().setPurchaseToken(token).build()
  // and then calls consumeAsync(params, listener) on the client.
  engine::Result<JavaObject> params = TextParams(paramsClass, setter, text);
  if (!params) return Failed(params.ErrorText());
  return client.getOriginal().Call(method, *params, listener);
}

}  // namespace

JavaObject BillingProxy::proxy() { return Kiln2Platform::KilnActivity(); }

engine::Result<JavaObject> BillingProxy::InitBillingClient(const JavaObject& stateListener,
                                                           const JavaObject& updatedListener) {
  // The library's builder needs an Android context, and the host activity serves as one.
  engine::Result<JavaObject> builder = JavaClass(ApiClass("BillingClient")).CallStatic<JavaObject>("newBuilder", proxy());
  if (!builder) return builder;
  // The purchases listener can only be given to the builder, so it must be in place before build.
  // Later purchase screens report to it, not to a listener of their own.
  engine::Result<JavaObject> listening = builder->Call<JavaObject>("setListener", updatedListener);
  if (!listening) return listening;
  // The library refuses to build a client with a purchases listener unless pending purchases are
  // enabled, so this has to come before build.
  engine::Result<JavaObject> pending = listening->Call<JavaObject>("enablePendingPurchases");
  if (!pending) return pending;
  engine::Result<JavaObject> client = pending->Call<JavaObject>("build");
  if (!client) return client;
  // Connecting is asynchronous: the client returned below is still being set up, and stateListener
  // hears when it is ready. If the call itself fails, the built client is dropped and only the
  // error is returned.
  engine::Status started = client->Call("startConnection", stateListener);
  if (!started) return engine::Error{started.ErrorText()};
  return client;
}

engine::Status BillingProxy::QueryProductDetails(const BillingClient& client, const std::string& productType,
                                                 const std::string& productIds, const JavaObject& listener) {
  // The ids travel as one string, which the activity turns into the library's parameter object.
  engine::Result<JavaObject> params = proxy().Call<JavaObject>("getQueryProductDetailsParams", productType, productIds);
  if (!params) return Failed(params.ErrorText());
  return client.getOriginal().Call("queryProductDetailsAsync", *params, listener);
}

engine::Status BillingProxy::LaunchBillingFlow(const BillingClient& client, const ProductDetails& productDetails,
                                               const std::string& oldPurchaseToken, int prorationMode) {
  // The same activity builds the parameters and is the one the purchase screen opens from.
  const JavaObject activity = proxy();
  engine::Result<JavaObject> params =
      activity.Call<JavaObject>("getBillingFlowParams", productDetails.getOriginal(), oldPurchaseToken, prorationMode);
  if (!params) return Failed(params.ErrorText());
  // launchBillingFlow returns an object, so the call asks for a JavaObject; the status keeps only
  // whether the call went through.
  engine::Result<JavaObject> launched = client.getOriginal().Call<JavaObject>("launchBillingFlow", activity, *params);
  return launched ? engine::Status() : Failed(launched.ErrorText());
}

// One query covers one product type, so owning both kinds takes a call with "inapp" and another
// with "subs".
engine::Status BillingProxy::QueryPurchases(const BillingClient& client, const std::string& productType,
                                            const JavaObject& listener) {
  return CallWithTextParams(client, "queryPurchasesAsync", "QueryPurchasesParams", "setProductType", productType,
                            listener);
}

engine::Status BillingProxy::QueryPurchasesHistory(const BillingClient& client, const std::string& productType,
                                                   const JavaObject& listener) {
  return CallWithTextParams(client, "queryPurchaseHistoryAsync", "QueryPurchaseHistoryParams", "setProductType",
                            productType, listener);
}

engine::Status BillingProxy::ConsumePurchase(const BillingClient& client, const Purchase& purchase,
                                             const JavaObject& listener) {
  return CallWithTextParams(client, "consumeAsync", "ConsumeParams", "setPurchaseToken", purchase.getPurchaseToken(),
                            listener);
}

// Unlike consuming, this leaves the product owned, which is why subscriptions are completed this
// way.
engine::Status BillingProxy::AcknowledgePurchase(const BillingClient& client, const Purchase& purchase,
                                                 const JavaObject& listener) {
  return CallWithTextParams(client, "acknowledgePurchase", "AcknowledgePurchaseParams", "setPurchaseToken",
                            purchase.getPurchaseToken(), listener);
}

}  // namespace KilnSDK::Billing
