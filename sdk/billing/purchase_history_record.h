/*
 * Wraps one Java history entry and reads its fields lazily: texts, numbers and the product list
 * each go through their own caching helper. Construction makes no Java call, so a failed read
 * shows up only when a getter is used.
 */
#pragma once
// One entry of the purchase history, read from the library's Java object as it is asked for.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sdk/billing/java_reads.h"

namespace KilnSDK::Billing {

class PurchaseHistoryRecord {
 public:
  explicit PurchaseHistoryRecord(JavaObject original) : original(std::move(original)) {}

  const std::string& getOriginalJson() const { return CachedText(original, "getOriginalJson", originalJson); }
  // Answers -1 when Java cannot be asked, so callers should not take the result as a count
  // unchecked.
  int getQuantity() const { return CachedNumber(original, "getQuantity", quantity); }
  int64_t getPurchaseTime() const { return CachedNumber(original, "getPurchaseTime", purchaseTime); }
  const std::string& getDeveloperPayload() const {
    return CachedText(original, "getDeveloperPayload", developerPayload);
  }
  const std::string& getPurchaseToken() const { return CachedText(original, "getPurchaseToken", purchaseToken); }
  const std::string& getSignature() const { return CachedText(original, "getSignature", signature); }
  const std::string& ToString() const { return CachedText(original, "toString", toString); }
  // The reference is to the record's own cache, or to a shared empty list after a failed call.
  const std::vector<std::string>& getProducts() const { return CachedTexts(original, "getProducts", products); }

  JavaObject original;

 private:
  // Must start at -1, the value CachedNumber takes as unread; a 0 here would be returned as the
  // answer.
  mutable int quantity = -1;
  mutable int64_t purchaseTime = -1;
  mutable std::string developerPayload, originalJson, purchaseToken, signature, toString;
  mutable std::optional<std::vector<std::string>> products;
};

}  // namespace KilnSDK::Billing
