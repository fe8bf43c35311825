#pragma once
// The billing library's Java calls, made through the Java bridge and the host activity's two
// billing methods. Each answers whether the call could be made; the library's own answer comes
// later through the listener it was given.
#include <string>

#include "engine/base/result.h"
#include "host/java/java_object.h"
#include "sdk/billing/billing_client.h"
#include "sdk/billing/product_details.h"
#include "sdk/billing/purchase.h"

namespace KilnSDK::Billing {

class BillingProxy {
 public:
  static constexpr const char* TAG = "BillingProxy";

  /// The host activity, fetched once from the engine player's current activity and kept.
  static JavaObject proxy();

  /// Builds a client (pending purchases enabled) that reports to `updatedListener` and starts its
  /// connection with `stateListener`.
  static engine::Result<JavaObject> InitBillingClient(const JavaObject& stateListener,
                                                      const JavaObject& updatedListener);
  static engine::Status QueryProductDetails(const BillingClient& client, const std::string& productType,
                                            const std::string& productIds, const JavaObject& listener);
  /// Opens the purchase screen; the outcome reaches the client's purchases-updated listener.
  static engine::Status LaunchBillingFlow(const BillingClient& client, const ProductDetails& productDetails,
                                          const std::string& oldPurchaseToken, int prorationMode);
  static engine::Status QueryPurchases(const BillingClient& client, const std::string& productType,
                                       const JavaObject& listener);
  static engine::Status QueryPurchasesHistory(const BillingClient& client, const std::string& productType,
                                              const JavaObject& listener);
  static engine::Status ConsumePurchase(const BillingClient& client, const Purchase& purchase,
                                        const JavaObject& listener);
  static engine::Status AcknowledgePurchase(const BillingClient& client, const Purchase& purchase,
                                            const JavaObject& listener);
};

}  // namespace KilnSDK::Billing
