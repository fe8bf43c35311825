#pragma once
// The outcome of a billing call: the library's response code and debug message, read at once.
#include <string>

#include "sdk/billing/java_reads.h"

namespace KilnSDK::Billing {

class BillingResult {
 public:
  /// Reads the Java result; one that cannot be read counts as ERROR, never as OK.
  explicit BillingResult(JavaObject original);

  /// The answer given when the service is gone or a request could not be made at all.
  static const BillingResult Disconnected;

  int getResponseCode() const { return code; }
  const std::string& getDebugMessage() const { return msg; }
  const std::string& ToString() const { return CachedText(original, "toString", toString); }

  JavaObject original;

 private:
  BillingResult(int code, std::string msg, std::string text);

  int code;
  std::string msg;
  mutable std::string toString;
};

}  // namespace KilnSDK::Billing
