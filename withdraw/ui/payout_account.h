#pragma once
// The payout account a player types into the claim dialog is outside input: it is only checked
// against the form the payment method takes (an e-mail address, a phone number or an account
// name), never stored, sent or logged.
#include <string_view>

namespace WithdrawComponent {

enum class AccountForm { EMail, Phone, AccountName };

/// The form of account a payment-method code pays to.
AccountForm AccountFormOf(int payType);
/// Whether the text is a non-empty account of the method's form, within its length.
bool IsPayoutAccount(std::string_view account, int payType);

}  // namespace WithdrawComponent
