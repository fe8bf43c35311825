#pragma once
// The store account behind the simulated billing library: the products of the profile, what the
// account owns, its purchase history, and how each purchase screen ends. Every answer comes later,
// after the profile's delay, on the Android UI thread, where the billing library calls its
// listeners. Safe from any thread.
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "host/device/device_profile.h"

namespace host {

class Host;

/// The billing library's response codes.
namespace billing_code {
inline constexpr int kServiceDisconnected = -1;
inline constexpr int kOk = 0;
inline constexpr int kUserCanceled = 1;
inline constexpr int kBillingUnavailable = 3;
inline constexpr int kDeveloperError = 5;
inline constexpr int kItemAlreadyOwned = 7;
inline constexpr int kItemNotOwned = 8;
}  // namespace billing_code

/// A purchase as the billing library reports it.
struct PurchaseRecord {
  std::string orderId;
  std::string productId;
  std::string productType;
  std::string purchaseToken;
  std::string packageName;
  int64_t purchaseTime = 0;
  /// 1 purchased, 2 pending (Purchase.PurchaseState).
  int purchaseState = 1;
  int quantity = 1;
  bool acknowledged = false;
  bool autoRenewing = false;
};

/// A billing response code with its debug message.
struct BillingAnswer {
  int code = billing_code::kOk;
  std::string message;
};

class BillingService {
 public:
  explicit BillingService(Host& host);

  void Connect(std::function<void(BillingAnswer)> reply);
  void QueryProductDetails(const std::string& type, const std::vector<std::string>& ids,
                           std::function<void(BillingAnswer, std::vector<StoreProduct>)> reply);
  /// Opens the purchase screen; the answer goes to the purchases-updated listener through `reply`.
  /// `oldToken` names a subscription the purchase replaces.
  void Purchase(const StoreProduct& product, const std::string& oldToken,
                std::function<void(BillingAnswer, std::vector<PurchaseRecord>)> reply);
  void QueryPurchases(const std::string& type, std::function<void(BillingAnswer, std::vector<PurchaseRecord>)> reply);
  void QueryHistory(const std::string& type, std::function<void(BillingAnswer, std::vector<PurchaseRecord>)> reply);
  void Consume(const std::string& token, std::function<void(BillingAnswer, std::string)> reply);
  void Acknowledge(const std::string& token, std::function<void(BillingAnswer)> reply);

  /// What the account owns now.
  std::vector<PurchaseRecord> owned() const;

 private:
  void Later(std::function<void()> reply);
  PurchaseRecord NewPurchase(const StoreProduct& product, int state);
  /// Checks the purchase against what is owned; the failure, or nothing when it may go ahead.
  std::optional<BillingAnswer> Refusal(const StoreProduct& product, const std::string& oldToken) const;

  Host& host_;
  mutable std::mutex mutex_;
  std::vector<PurchaseRecord> owned_;
  std::vector<PurchaseRecord> history_;
  int nextOrder_ = 1;
};

}  // namespace host
