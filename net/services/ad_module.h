#pragma once
// The advert units the server configures for one placement group (virtual id).
#include <string>
#include <vector>

#include "engine/base/json_record.h"
#include "framework/core/game_settings.h"

namespace NetLayer {

/// Source network codes of a module.
namespace AdSource {
inline constexpr int admob = 8;
inline constexpr int applovin_ios = 20;
inline constexpr int ironsource = 37;
inline constexpr int mopub = 39;
inline constexpr int applovin = 50;
}  // namespace AdSource

/// Advert-type codes of a module.
namespace AdType {
inline constexpr int banner = 1;
inline constexpr int full = 2;
inline constexpr int icon = 3;
inline constexpr int reward_video = 4;
inline constexpr int banner_300x250 = 5;
inline constexpr int flow_native = 6;
inline constexpr int interstitial = 7;
inline constexpr int open_ad = 8;
inline constexpr int banner_native = 9;
inline constexpr int flow_template = 10;
inline constexpr int flow_draw = 11;
inline constexpr int reward_video_2 = 12;
inline constexpr int interstitial_pangle = 13;
inline constexpr int interstitial_video = 14;
}  // namespace AdType

/// One advert unit of a placement group, as the advert-module service sends it.
struct AdModule {
  /// The server's id of the unit, sent back in the advert records.
  int module_id = 0;
  std::string name;
  /// The unit id the network knows.
  std::string ad_id;
  int ad_source = 0;
  int ad_type = 0;
  /// Waterfall order: lower loads first.
  int sort = 0;
  /// The service's time-outs, display limit and free fields: kept as sent, read by nothing.
  int single_request_overtime = 0;
  int flow_request_overtime = 0;
  int daily_display_limit = 0;
  std::string custom_field;
  std::string custom_field2;
  std::string custom_field3;
  std::string custom_field4;
  std::string custom_field5;
  BRIMFUL_JSON_FIELDS(AdModule, module_id, name, ad_id, ad_source, ad_type, sort, single_request_overtime,
                      flow_request_overtime, daily_display_limit, custom_field, custom_field2, custom_field3,
                      custom_field4, custom_field5)

  /// The unit id to load: ad_id, or in test mode the settings' test unit for this source and type
  /// (empty for a pair without one).
  std::string AD_ID() const;
  /// As above, with the given settings instead of the run's.
  std::string AD_ID(const GameSettings& settings) const;
  std::string ToString() const;
};

/// A placement group: its own record and its units.
struct AdData {
  /// The group itself.
  AdModule p_module;
  /// The group's units, ordered by `sort` when loaded.
  std::vector<AdModule> c_module;
  BRIMFUL_JSON_FIELDS(AdData, p_module, c_module)

  std::string ToString() const;
};

}  // namespace NetLayer
