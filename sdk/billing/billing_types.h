#pragma once
// The billing library's constants as the bridge names them.
namespace KilnSDK::Billing {

namespace ProductType {
inline constexpr const char* INAPP = "inapp";
inline constexpr const char* SUBS = "subs";
}  // namespace ProductType

/// The billing library's own response codes.
enum BillingResponseCode : int {
  SERVICE_TIMEOUT = -3,
  FEATURE_NOT_SUPPORTED = -2,
  SERVICE_DISCONNECTED = -1,
  OK = 0,
  USER_CANCELED = 1,
  SERVICE_UNAVAILABLE = 2,
  BILLING_UNAVAILABLE = 3,
  ITEM_UNAVAILABLE = 4,
  DEVELOPER_ERROR = 5,
  ERROR = 6,
  ITEM_ALREADY_OWNED = 7,
  ITEM_NOT_OWNED = 8,
};

/// How a subscription replaces the one it upgrades or downgrades.
enum ProrationMode : int {
  UNKNOWN_SUBSCRIPTION_UPGRADE_DOWNGRADE_POLICY = 0,
  IMMEDIATE_WITH_TIME_PRORATION = 1,
  IMMEDIATE_AND_CHARGE_PRORATED_PRICE = 2,
  IMMEDIATE_WITHOUT_PRORATION = 3,
  DEFERRED = 4,
  IMMEDIATE_AND_CHARGE_FULL_PRICE = 5,
};

namespace PurchaseState {
inline constexpr int UNSPECIFIED_STATE = 0;
inline constexpr int PURCHASED = 1;
inline constexpr int PENDING = 2;
}  // namespace PurchaseState

}  // namespace KilnSDK::Billing
