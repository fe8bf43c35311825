#pragma once
// The install's classification from its conversion data, as plain functions over the data so a
// table of cases tests them without an SDK.
#include <optional>
#include <string>

#include "engine/base/json.h"
#include "sdk/attribution/user_types.h"

namespace AppsFlyerSDK {

/// What one conversion answer says about the install.
struct Conversion {
  /// "fb", "adwords" or the media source as sent.
  std::string buyChannel;
  /// Absent when the data carries no "campaign".
  std::optional<std::string> campaign;
  /// The fields of the conversion data, as sent; "" when absent.
  std::string mediaSource;
  std::string adset;
  std::string adgroup;
  std::string agency;
  /// The classification to store; none when the data adds nothing (a plain "adwords" source).
  std::optional<std::pair<FirstUserType, SecondUserType>> classification;
  /// The data's "http_referrer"; "" when absent.
  std::string referrer;
};

/// True for none, the empty text and "null" in any letter case.
bool IsAgencyEmpty(const std::optional<std::string>& agency);

/// Reads the conversion map.
Conversion Classify(const engine::Json& data);

/// The campaign text of the attribution record: "utm_source=" and the part the stored type calls for.
std::string CampaignText(SecondUserType stored, const Conversion& conversion, const std::string& campaign);

}  // namespace AppsFlyerSDK
