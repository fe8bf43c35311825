#pragma once
// The withdraw component's ids on the framework's notice bus.
namespace WithdrawComponent {

/// The withdraw component's ids on the framework's notice bus.
enum class ENotice : int {
  /// A claim was submitted with an account entered; the payload is an empty text.
  Submit = 2001,
};

}  // namespace WithdrawComponent
