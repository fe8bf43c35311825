#pragma once
// One pricing phase of a subscription offer, for callers that hold the library's Java object: the
// numbers are read at once, the texts as they are asked for.
#include <cstdint>
#include <string>

#include "sdk/billing/java_reads.h"

namespace KilnSDK::Billing {

class PricingPhase {
 public:
  explicit PricingPhase(JavaObject original);

  int getBillingCycleCount() const { return billingCycleCount; }
  int getRecurrenceMode() const { return recurrenceMode; }
  int64_t getPriceAmountMicros() const { return priceAmountMicros; }
  const std::string& getBillingPeriod() const { return CachedText(original, "getBillingPeriod", billingPeriod); }
  const std::string& getFormattedPrice() const { return CachedText(original, "getFormattedPrice", formattedPrice); }
  const std::string& getPriceCurrencyCode() const {
    return CachedText(original, "getPriceCurrencyCode", priceCurrencyCode);
  }

  JavaObject original;

 private:
  int billingCycleCount;
  int recurrenceMode;
  int64_t priceAmountMicros;
  mutable std::string billingPeriod, formattedPrice, priceCurrencyCode;
};

}  // namespace KilnSDK::Billing
