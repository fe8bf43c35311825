/*
 * Takes over the Java purchase and reads its two flags; an unreadable acknowledged flag counts as
 * not acknowledged.
 */
#include "sdk/billing/purchase.h"

namespace KilnSDK::Billing {

Purchase::Purchase(JavaObject javaPurchase)
    : original(std::move(javaPurchase)),
      acknowledged(AskJava<bool>(original, "isAcknowledged", false)),
      autoRenewing(AskJava<bool>(original, "isAutoRenewing", false)) {}

}  // namespace KilnSDK::Billing
