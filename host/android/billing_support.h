#pragma once
// What the billing library's classes share: their package, the states behind the parameter objects
// the host activity builds, and wrapping the store's answers as Java objects.
#include <any>
#include <string>
#include <vector>

#include "host/android/java_support.h"
#include "host/device/device_profile.h"
#include "host/java/instance.h"
#include "host/store/billing_service.h"

namespace host::jni {
class Runtime;
}

namespace host::android::billing {

inline const std::string kApi = "com.android.billingclient.api.";

/// What a product-details query asks for: a product type and its ids.
struct ProductQuery {
  std::string type;
  std::vector<std::string> ids;
};

/// What a purchase screen is opened for: the product and, to replace an earlier purchase, its token and proration mode.
struct FlowParams {
  StoreProduct product;
  std::string oldToken;
  int prorationMode = 0;
};

/// A new object of the library class `cls` (without the package) holding `state`.
engine::Result<jni::Value> Wrap(const std::string& cls, std::any state);
/// The billing result object handed to listeners; a failure to build one reaches them as null.
jni::Value ResultObject(const BillingAnswer& answer);

/// A java.util.List of `cls` objects, one per item.
template <class T>
jni::Value ListOf(const std::string& cls, const std::vector<T>& items) {
  std::vector<jni::Value> wrapped;
  for (const T& item : items) {
    auto made = Wrap(cls, item);
    if (made) wrapped.push_back(*made);
  }
  auto list = NewList(std::move(wrapped));
  return list ? jni::Value(*list) : jni::Value(jni::ObjectPtr());
}

/// BillingResult, Purchase, PurchaseHistoryRecord, ProductDetails and its offers, the parameter classes.
void DefineBillingObjects(jni::Runtime& runtime);
/// BillingClient, its builder and the listener interfaces.
void DefineBillingClient(jni::Runtime& runtime);

}  // namespace host::android::billing
