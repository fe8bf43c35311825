/*
 * Fills a billing result either from the library's Java object or from fixed values that need no
 * Java call.
 */
#include "sdk/billing/billing_result.h"

#include "sdk/billing/billing_types.h"

namespace KilnSDK::Billing {

// The reads use the member, not the parameter, which has been moved from; original must stay
// declared before code and msg.
BillingResult::BillingResult(JavaObject javaResult)
    : original(std::move(javaResult)),
      code(AskJava<int32_t>(original, "getResponseCode", ERROR)),
      msg(AskJava<std::string>(original, "getDebugMessage", "")) {}

BillingResult::BillingResult(int resultCode, std::string message, std::string text)
    : code(resultCode), msg(std::move(message)), toString(std::move(text)) {}

// Its text is "-1:Billing Service Disconnected"; being non-empty, it keeps ToString() from asking
// Java.
const BillingResult BillingResult::Disconnected(SERVICE_DISCONNECTED, "Billing Service Disconnected",
                                                std::to_string(SERVICE_DISCONNECTED) + ":Billing Service Disconnected");

}  // namespace KilnSDK::Billing
