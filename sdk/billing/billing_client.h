#pragma once
// The library's billing client, as the manager keeps it between calls.
#include "host/java/java_object.h"

namespace KilnSDK::Billing {

class BillingClient {
 public:
  BillingClient() = default;
  explicit BillingClient(host::jni::JavaObject original) : original(std::move(original)) {}

  const host::jni::JavaObject& getOriginal() const { return original; }

  host::jni::JavaObject original;
};

}  // namespace KilnSDK::Billing
