#include "withdraw/const_method_type.h"

#include <array>

namespace WithdrawComponent {

namespace {

// Code i + 1 is the name at position i.
constexpr std::array<std::string_view, 34> kNames = {
    "paypal",    "amazonpay", "linepay",  "alipay",   "dana",     "gcash",      "momo",     "picpay",
    "qiwi",      "truemoney", "bizum",    "mobiamo",  "multibanco", "paylib",   "sberbank", "worldpay",
    "paypay",    "omise",     "siampay",  "jkopay",   "taiwanpay", "stripe",    "fotumo",   "wechatpay",
    "braintree", "gopay",     "grabpay",  "paytm",    "cashfree", "mobikwik",   "freecharge", "rakutenpay",
    "origamipay", "roblox",
};

}  // namespace

int ConstMethodType::GetMethodType(std::string_view key) {
  for (size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == key) return static_cast<int>(i) + 1;
  }
  return -1;
}

}  // namespace WithdrawComponent
