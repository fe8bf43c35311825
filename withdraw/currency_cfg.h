#pragma once
// One display currency with the payment methods of its country.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/abstract_config.h"

namespace WithdrawComponent {

/// A row of the currency table "CurrencyCfg" (see the file's head).
class CurrencyCfg : public AbstractConfig {
 public:
  static constexpr std::string_view kTableName = "CurrencyCfg";
  int Key() const override { return key; }

  /// The payment-method codes of country_method, parsed on first use and kept for the run; parts
  /// that are not decimal numbers are left out (logged).
  const std::vector<int>& CountryMethods() const;

  int key = 0;
  /// A device country code ("US").
  std::string country_code;
  std::string currency_symbol;
  /// Local units per dollar.
  double from_dollar_ratio = 0;
  /// Payment-method codes separated by ",".
  std::string country_method;

  BRIMFUL_JSON_FIELDS(CurrencyCfg, key, country_code, currency_symbol, from_dollar_ratio, country_method)

 private:
  mutable std::optional<std::vector<int>> countryMethods_;
};

}  // namespace WithdrawComponent
