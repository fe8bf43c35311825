/*
 * Plays a store account in memory: the constructor fills two lists from the profile, and
 * purchases, consumption and acknowledgement then change them under mutex_. owned_ holds what the
 * account has now, while history_ only grows. A call works out its answer at once, copies it into
 * a lambda and hands that to Later, so a reply shows the state at the time of the call, not at
 * delivery. Events are written and replies scheduled after the lock is released.
 */
#include "host/store/billing_service.h"

#include <algorithm>
#include <chrono>

#include "host/event_log.h"
#include "host/host.h"

namespace host {
namespace {

const char kSource[] = "billing";

// The enum value is the index and is not range-checked, so the names must stay in the numeric
// order of PurchaseOutcome and a new outcome needs an entry here.
const char* OutcomeName(PurchaseOutcome outcome) {
  static const char* const kNames[] = {"purchased", "pending", "canceled", "failed"};
  return kNames[static_cast<int>(outcome)];
}

int64_t NowMillis() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

// Seeds both lists without the lock, since no other thread can know the object yet. Seeded
// purchases take order numbers too, so with two of them the first new purchase gets number 3.
BillingService::BillingService(Host& host) : host_(host) {
  const StoreProfile& store = host_.profile().store;
  for (const OwnedPurchase& o : store.owned) {
    const StoreProduct* product = store.Find(o.product);
    PurchaseRecord record = NewPurchase(*product, 1);
    // An empty token in the profile keeps the generated one, so the record can still be found by
    // token.
    if (!o.token.empty()) record.purchaseToken = o.token;
    record.acknowledged = o.acknowledged;
    owned_.push_back(record);
    history_.push_back(record);
  }
}

void BillingService::Later(std::function<void()> reply) {
  host_.After(host_.profile().store.delay, HostThread::AndroidUi, std::move(reply));
}

// The number n makes order id and token unique within this service: n = 1 with product "coins"
// gives an order id ending in 10001 and the token "sim-token-1-coins". nextOrder_ has no guard of
// its own, so once the service is shared the caller must hold mutex_.
PurchaseRecord BillingService::NewPurchase(const StoreProduct& product, int state) {
  const int n = nextOrder_++;
  PurchaseRecord record;
  record.orderId = "GPA.0000-0000-0000-" + std::to_string(10000 + n);
  record.productId = product.id;
  record.productType = product.type;
  record.purchaseToken = "sim-token-" + std::to_string(n) + "-" + product.id;
  record.packageName = host_.profile().device.packageName;
  record.purchaseTime = NowMillis();
  record.purchaseState = state;
  record.autoRenewing = product.type == "subs";
  return record;
}

void BillingService::Connect(std::function<void(BillingAnswer)> reply) {
  // Read now rather than in the reply, so the answer reflects availability when the connection was
  // requested.
  const bool available = host_.profile().store.available;
  Later([reply = std::move(reply), available] {
    reply(available ? BillingAnswer{}
                    : BillingAnswer{billing_code::kBillingUnavailable, "Billing service unavailable on device."});
  });
}

void BillingService::QueryProductDetails(const std::string& type, const std::vector<std::string>& ids,
                                         std::function<void(BillingAnswer, std::vector<StoreProduct>)> reply) {
  std::vector<StoreProduct> found;
  // Results follow the order of ids. An unknown id or one of another type is left out without an
  // error, and an id given twice is returned twice.
  for (const std::string& id : ids) {
    const StoreProduct* product = host_.profile().store.Find(id);
    if (product && product->type == type) found.push_back(*product);
  }
  Later([reply = std::move(reply), found = std::move(found)] { reply(BillingAnswer{}, found); });
}

// Reads owned_ without locking, so the caller must hold mutex_. With subscription A owned under
// token T, buying A with an empty oldToken gives code 7, buying it with T is allowed, and an
// unknown token gives code 5.
std::optional<BillingAnswer> BillingService::Refusal(const StoreProduct& product, const std::string& oldToken) const {
  const bool replacing = product.type == "subs" && !oldToken.empty();
  if (replacing && std::none_of(owned_.begin(), owned_.end(), [&](const PurchaseRecord& p) {
        return p.purchaseToken == oldToken && p.productType == "subs";
      })) {
    return BillingAnswer{billing_code::kDeveloperError, "The subscription to replace is not owned"};
  }
  // Matches by product id whatever the state, so a pending purchase also blocks buying the same
  // product again.
  const bool owned =
      std::any_of(owned_.begin(), owned_.end(), [&](const PurchaseRecord& p) { return p.productId == product.id; });
  if (owned && !replacing) return BillingAnswer{billing_code::kItemAlreadyOwned, "Item is already owned"};
  return std::nullopt;
}

void BillingService::Purchase(const StoreProduct& product, const std::string& oldToken,
                              std::function<void(BillingAnswer, std::vector<PurchaseRecord>)> reply) {
  BillingAnswer answer;
  std::vector<PurchaseRecord> bought;
  {
    // One lock spans the check and the insertion; otherwise two threads could both pass Refusal
    // and own the same product twice.
    std::lock_guard lock(mutex_);
    // Ownership is checked before the profile's outcome, so an owned product set to Canceled
    // answers 7, not 1.
    if (auto refusal = Refusal(product, oldToken)) {
      answer = *refusal;
    } else if (product.outcome == PurchaseOutcome::Canceled) {
      answer = {billing_code::kUserCanceled, "User canceled"};
    } else if (product.outcome == PurchaseOutcome::Failed) {
      answer = {product.errorCode, "The purchase failed"};
    } else {
      const int state = product.outcome == PurchaseOutcome::Pending ? 2 : 1;
      // The replaced purchase leaves owned_ only; its record stays in history_.
      if (!oldToken.empty())
        std::erase_if(owned_, [&](const PurchaseRecord& p) { return p.purchaseToken == oldToken; });
      bought.push_back(NewPurchase(product, state));
      owned_.push_back(bought.back());
      history_.push_back(bought.back());
    }
  }
  // An empty bought covers ownership refusals as well as canceled and failed outcomes, so all
  // three are logged as "refused" and only the code tells them apart.
  engine::Json fields = {{"product", product.id},
                         {"type", product.type},
                         {"outcome", bought.empty() ? "refused" : OutcomeName(product.outcome)},
                         {"code", answer.code}};
  if (!bought.empty()) {
    fields["token"] = bought[0].purchaseToken;
    fields["price"] = product.formattedPrice;
    fields["priceMicros"] = product.priceMicros;
    fields["currency"] = product.currency;
  }
  host_.events().Write(kSource, "purchase", std::move(fields));
  Later([reply = std::move(reply), answer, bought = std::move(bought)] { reply(answer, bought); });
}

void BillingService::QueryPurchases(const std::string& type,
                                    std::function<void(BillingAnswer, std::vector<PurchaseRecord>)> reply) {
  std::vector<PurchaseRecord> found;
  {
    std::lock_guard lock(mutex_);
    std::copy_if(owned_.begin(), owned_.end(), std::back_inserter(found),
                 [&](const PurchaseRecord& p) { return p.productType == type; });
  }
  Later([reply = std::move(reply), found = std::move(found)] { reply(BillingAnswer{}, found); });
}

// Consumed and replaced purchases still appear here, because nothing removes records from
// history_.
void BillingService::QueryHistory(const std::string& type,
                                  std::function<void(BillingAnswer, std::vector<PurchaseRecord>)> reply) {
  std::vector<PurchaseRecord> found;
  {
    std::lock_guard lock(mutex_);
    // Newest first, as the store lists them.
    std::copy_if(history_.rbegin(), history_.rend(), std::back_inserter(found),
                 [&](const PurchaseRecord& p) { return p.productType == type; });
  }
  Later([reply = std::move(reply), found = std::move(found)] { reply(BillingAnswer{}, found); });
}

void BillingService::Consume(const std::string& token, std::function<void(BillingAnswer, std::string)> reply) {
  BillingAnswer answer;
  {
    std::lock_guard lock(mutex_);
    // Only "inapp" purchases match, so a subscription's token is answered as not owned.
    auto it = std::find_if(owned_.begin(), owned_.end(), [&](const PurchaseRecord& p) {
      return p.purchaseToken == token && p.productType == "inapp";
    });
    if (it == owned_.end()) {
      answer = {billing_code::kItemNotOwned, "Item is not owned by the user"};
    } else if (it->purchaseState != 1) {
      answer = {billing_code::kDeveloperError, "A pending purchase cannot be consumed"};
    } else {
      // Once erased, the product passes the ownership check and can be bought again.
      owned_.erase(it);
    }
  }
  host_.events().Write(kSource, "consume", {{"token", token}, {"code", answer.code}});
  Later([reply = std::move(reply), answer, token] { reply(answer, token); });
}

// Accepts both product types, and acknowledging twice succeeds both times. Only the copy in owned_
// changes; the one in history_ keeps its earlier flag.
void BillingService::Acknowledge(const std::string& token, std::function<void(BillingAnswer)> reply) {
  BillingAnswer answer;
  {
    std::lock_guard lock(mutex_);
    auto it =
        std::find_if(owned_.begin(), owned_.end(), [&](const PurchaseRecord& p) { return p.purchaseToken == token; });
    if (it == owned_.end()) {
      answer = {billing_code::kItemNotOwned, "Item is not owned by the user"};
    } else if (it->purchaseState != 1) {
      answer = {billing_code::kDeveloperError, "A pending purchase cannot be acknowledged"};
    } else {
      it->acknowledged = true;
    }
  }
  host_.events().Write(kSource, "acknowledge", {{"token", token}, {"code", answer.code}});
  Later([reply = std::move(reply), answer] { reply(answer); });
}

std::vector<PurchaseRecord> BillingService::owned() const {
  std::lock_guard lock(mutex_);
  return owned_;
}

}  // namespace host
