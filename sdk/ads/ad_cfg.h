#pragma once
// The two built-in advert tables: SDK keys per platform, and local module lists (the JSON text of an
// AdData) keyed by advert kind, used when the advert-module service fails and for the first app-open
// list.
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/abstract_config.h"
#include "net/services/ad_module.h"

namespace KilnSDK::Ad {

/// A row of the SDK key table "AdCfg".
class AdCfg : public AbstractConfig {
 public:
  static constexpr std::string_view kTableName = "AdCfg";
  int Key() const override { return key; }
  /// The network the key belongs to, as its source code (`NetLayer::AdSource`).
  int AdPlatform() const { return adPlatform; }
  const std::string& SDK_KEY() const { return sdkKey; }

  int key = 0;
  int adPlatform = 0;
  std::string sdkKey;
  BRIMFUL_JSON_FIELDS(AdCfg, key, adPlatform, sdkKey)
};

/// A row of the local module table "AdDataCfg", keyed by advert kind.
class AdDataCfg : public AbstractConfig {
 public:
  static constexpr std::string_view kTableName = "AdDataCfg";
  int Key() const override { return key; }
  /// The row's module list as the JSON text of an `NetLayer::AdData`.
  const std::string& Data() const { return data; }

  int key = 0;
  std::string data;
  BRIMFUL_JSON_FIELDS(AdDataCfg, key, data)

  /// The module list of the row for an advert kind's value; none without a row or readable data.
  static std::optional<NetLayer::AdData> LocalAdData(int kind);
};

}  // namespace KilnSDK::Ad
