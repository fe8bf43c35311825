#pragma once
// Payment methods by their lower-case names.
#include <string_view>

namespace WithdrawComponent {

/// Payment methods by their lower-case names.
class ConstMethodType {
 public:
  /// The code of a payment method's name; -1 for any other text, other letter case included.
  static int GetMethodType(std::string_view key);
};

}  // namespace WithdrawComponent
