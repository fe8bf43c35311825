#pragma once
// The billing library's listener interfaces, implemented through the Java bridge's proxies. The
// library calls them on its own threads; each call is posted with its arguments to the main thread,
// where the callback runs. A listener without a callback ignores the library's calls.
#include <functional>
#include <string>
#include <string_view>

#include "host/java/java_object.h"

namespace KilnSDK::Billing {

using host::jni::JavaObject;

/// Hears the connection: setup finished (with the Java result) or the service disconnected.
class BillingClientStateListener {
 public:
  BillingClientStateListener(std::function<void()> disconnectedAction, std::function<void(JavaObject)> callback);
  /// The Java object implementing the interface; null (logged) when the bridge cannot make one.
  const JavaObject& java() const { return java_; }

 private:
  JavaObject java_;
};

/// A listener interface with one method, whose arguments are Java objects or texts.
template <class Interface, class... A>
class ResponseListener {
 public:
  using Callback = std::function<void(A...)>;
  explicit ResponseListener(Callback callback);
  const JavaObject& java() const { return java_; }

 private:
  JavaObject java_;
};

struct PurchasesUpdatedInterface {
  static constexpr std::string_view kName = "PurchasesUpdatedListener", kMethod = "onPurchasesUpdated";
};
struct PurchasesResponseInterface {
  static constexpr std::string_view kName = "PurchasesResponseListener", kMethod = "onQueryPurchasesResponse";
};
struct PurchaseHistoryResponseInterface {
  static constexpr std::string_view kName = "PurchaseHistoryResponseListener", kMethod = "onPurchaseHistoryResponse";
};
struct ProductDetailsResponseInterface {
  static constexpr std::string_view kName = "ProductDetailsResponseListener", kMethod = "onProductDetailsResponse";
};
struct ConsumeResponseInterface {
  static constexpr std::string_view kName = "ConsumeResponseListener", kMethod = "onConsumeResponse";
};
struct AcknowledgePurchaseResponseInterface {
  static constexpr std::string_view kName = "AcknowledgePurchaseResponseListener",
                                    kMethod = "onAcknowledgePurchaseResponse";
};

/// (result, list of purchases)
using PurchasesUpdatedListener = ResponseListener<PurchasesUpdatedInterface, JavaObject, JavaObject>;
/// (result, list of purchases)
using PurchasesResponseListener = ResponseListener<PurchasesResponseInterface, JavaObject, JavaObject>;
/// (result, list of history records)
using PurchaseHistoryResponseListener = ResponseListener<PurchaseHistoryResponseInterface, JavaObject, JavaObject>;
/// (result, list of product details)
using ProductDetailsResponseListener = ResponseListener<ProductDetailsResponseInterface, JavaObject, JavaObject>;
/// (result, purchase token)
using ConsumeResponseListener = ResponseListener<ConsumeResponseInterface, JavaObject, std::string>;
/// (result)
using AcknowledgePurchaseResponseListener = ResponseListener<AcknowledgePurchaseResponseInterface, JavaObject>;

}  // namespace KilnSDK::Billing
