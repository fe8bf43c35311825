#include "withdraw/currency_cfg.h"

#include <charconv>

#include "engine/base/log.h"

namespace WithdrawComponent {

namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

std::optional<int> ParseCode(std::string_view part) {
  int value = 0;
  const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
  if (part.empty() || error != std::errc() || end != part.data() + part.size()) return std::nullopt;
  return value;
}

}  // namespace

const std::vector<int>& CurrencyCfg::CountryMethods() const {
  if (countryMethods_) return *countryMethods_;
  std::vector<int> codes;
  std::string_view rest = country_method;
  for (;;) {
    const size_t comma = rest.find(',');
    const std::string_view part = Trimmed(rest.substr(0, comma));
    if (std::optional<int> code = ParseCode(part)) {
      codes.push_back(*code);
    } else {
      engine::Log::Error("CurrencyCfg " + std::to_string(key) + ": payment method \"" + std::string(part) +
                         "\" is not a number");
    }
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  countryMethods_ = std::move(codes);
  return *countryMethods_;
}

}  // namespace WithdrawComponent
