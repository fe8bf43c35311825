/*
 * Wraps the library's Java product and fetches each text through a cache held in the wrapper, so
 * building one costs no Java call.
 */
#pragma once
// A store product as the library describes it; the texts are read as they are asked for.
#include <string>

#include "sdk/billing/java_reads.h"

namespace KilnSDK::Billing {

class ProductDetails {
 public:
  explicit ProductDetails(JavaObject original) : original(std::move(original)) {}

  // Launching a purchase hands this same Java object back to the host activity, so it must be the
  // one the library supplied.
  const JavaObject& getOriginal() const { return original; }
  const std::string& getDescription() const { return CachedText(original, "getDescription", description); }
  const std::string& getName() const { return CachedText(original, "getName", name); }
  const std::string& getProductId() const { return CachedText(original, "getProductId", productId); }
  const std::string& getProductType() const { return CachedText(original, "getProductType", productType); }
  const std::string& getTitle() const { return CachedText(original, "getTitle", title); }
  const std::string& ToString() const { return CachedText(original, "toString", toString); }

  JavaObject original;

 private:
  // Mutable because the const getters fill them on first use.
  mutable std::string description, name, productId, productType, title, toString;
};

}  // namespace KilnSDK::Billing
