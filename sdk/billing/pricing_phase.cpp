/*
 * Reads a pricing phase's three numbers at construction, with -1 standing for one that could not
 * be read.
 */
#include "sdk/billing/pricing_phase.h"

namespace KilnSDK::Billing {

PricingPhase::PricingPhase(JavaObject javaPhase)
    : original(std::move(javaPhase)),
      billingCycleCount(AskJava<int32_t>(original, "getBillingCycleCount", -1)),
      recurrenceMode(AskJava<int32_t>(original, "getRecurrenceMode", -1)),
      priceAmountMicros(AskJava<int64_t>(original, "getPriceAmountMicros", -1)) {}

}  // namespace KilnSDK::Billing
