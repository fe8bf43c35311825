#pragma once
// A purchase the user owns or has just made, read from the library's Java object as it is asked for.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sdk/billing/java_reads.h"

namespace KilnSDK::Billing {

class Purchase {
 public:
  /// Reads the acknowledged and auto-renewing flags at once; everything else waits to be asked for.
  explicit Purchase(JavaObject original);

  const std::string& getOriginalJson() const { return CachedText(original, "getOriginalJson", originalJson); }
  int getPurchaseState() const { return CachedNumber(original, "getPurchaseState", purchaseState); }
  int getQuantity() const { return CachedNumber(original, "getQuantity", quantity); }
  int64_t getPurchaseTime() const { return CachedNumber(original, "getPurchaseTime", purchaseTime); }
  const std::string& getDeveloperPayload() const {
    return CachedText(original, "getDeveloperPayload", developerPayload);
  }
  const std::string& getOrderId() const { return CachedText(original, "getOrderId", orderId); }
  const std::string& getPackageName() const { return CachedText(original, "getPackageName", packageName); }
  const std::string& getPurchaseToken() const { return CachedText(original, "getPurchaseToken", purchaseToken); }
  const std::string& getSignature() const { return CachedText(original, "getSignature", signature); }
  const std::string& ToString() const { return CachedText(original, "toString", toString); }
  /// The ids of the products bought.
  const std::vector<std::string>& getProducts() const { return CachedTexts(original, "getProducts", products); }
  bool isAcknowledged() const { return acknowledged; }
  bool isAutoRenewing() const { return autoRenewing; }

  JavaObject original;

 private:
  mutable std::string originalJson;
  mutable int purchaseState = -1;
  mutable int quantity = -1;
  mutable int64_t purchaseTime = -1;
  mutable std::string developerPayload, orderId, packageName, purchaseToken, signature, toString;
  bool acknowledged;
  bool autoRenewing;
  mutable std::optional<std::vector<std::string>> products;
};

}  // namespace KilnSDK::Billing
