/*
 * Decides whether typed text is acceptable as the payout account of a payment method. A method
 * code is first mapped to one of three forms through two code tables, with the account name as the
 * fallback, and the text then goes to the checker of that form. The checkers share no state,
 * change nothing in the text and accept ASCII characters only, so surrounding blanks make an
 * address or a name fail.
 */
#include "withdraw/ui/payout_account.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace WithdrawComponent {

namespace {

// Methods that pay to the e-mail address of an account.
constexpr std::array kEMailMethods{1, 2, 16, 22, 25};
// Wallets opened with a mobile number.
constexpr std::array kPhoneMethods{3, 5, 6, 7, 9, 10, 11, 14, 17, 20, 21, 26, 27, 28, 29, 30, 31};

constexpr size_t kMaxEMail = 100;
constexpr size_t kMinPhoneDigits = 6, kMaxPhoneDigits = 15, kMaxPhone = 24;
constexpr size_t kMinName = 3, kMaxName = 64;

bool IsAsciiAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsEMail(std::string_view text) {
  if (text.size() > kMaxEMail) return false;
  const size_t at = text.find('@');
  // Exactly one '@' is allowed and the local part may not be empty; without this the split below
  // would be ambiguous.
  if (at == std::string_view::npos || at == 0 || text.find('@', at + 1) != std::string_view::npos) return false;
  const std::string_view local = text.substr(0, at), domain = text.substr(at + 1);
  const bool localOk = std::all_of(local.begin(), local.end(), [](char c) {
    return IsAsciiAlnum(c) || c == '.' || c == '_' || c == '-' || c == '+';
  });
  const size_t dot = domain.rfind('.');
  // The size test asks for two characters or more after the last dot: "ab.io" gives 5 - 2 = 3 and
  // passes, "ab.c" gives 4 - 2 = 2 and fails. Finding a dot also proves the domain non-empty
  // before front() is read.
  const bool domainOk = dot != std::string_view::npos && dot > 0 && domain.size() - dot > 2 &&
                        domain.front() != '.' && domain.find("..") == std::string_view::npos &&
                        std::all_of(domain.begin(), domain.end(), [](char c) { return IsAsciiAlnum(c) || c == '.' || c == '-'; });
  return localOk && domainOk;
}

bool IsPhone(std::string_view text) {
  if (text.size() > kMaxPhone) return false;
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  size_t digits = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (IsDigit(c)) {
      // The i == 0 test comes before text[i - 1] is read, so a leading separator is refused
      // without reading before the text.
      ++digits;
    } else if ((c != ' ' && c != '-') || i == 0 || !IsDigit(text[i - 1])) {
      // Blanks and dashes only between digits.
      return false;
    }
  }
  // "+1 234-5678" counts 8 digits and passes. back() is reached only after the digit minimum
  // holds, so a lone "+", empty by now, never gets that far.
  return digits >= kMinPhoneDigits && digits <= kMaxPhoneDigits && IsDigit(text.back());
}

bool IsAccountName(std::string_view text) {
  return text.size() >= kMinName && text.size() <= kMaxName && std::all_of(text.begin(), text.end(), [](char c) {
           return IsAsciiAlnum(c) || c == '.' || c == '_' || c == '-' || c == '@' || c == '+';
         });
}

}  // namespace

AccountForm AccountFormOf(int payType) {
  if (std::find(kEMailMethods.begin(), kEMailMethods.end(), payType) != kEMailMethods.end()) return AccountForm::EMail;
  if (std::find(kPhoneMethods.begin(), kPhoneMethods.end(), payType) != kPhoneMethods.end()) return AccountForm::Phone;
  // A code in neither table, zero and negative ones included, takes an account name.
  return AccountForm::AccountName;
}

bool IsPayoutAccount(std::string_view account, int payType) {
  if (account.empty()) return false;
  switch (AccountFormOf(payType)) {
    case AccountForm::EMail:
      return IsEMail(account);
    case AccountForm::Phone:
      return IsPhone(account);
    case AccountForm::AccountName:
      return IsAccountName(account);
  }
  return false;
}

}  // namespace WithdrawComponent
