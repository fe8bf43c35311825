#pragma once
// The records of A/B test 772, which configures the advert waterfall: one record per install source,
// each with one entry per advert kind.
#include <string>
#include <vector>

#include "engine/base/json_record.h"

namespace KilnSDK::Ad {

/// One advert kind's entry of a test-772 record.
struct AdConfig {
  /// Interstitial entry: the level after which interstitials may show. App-open entry: the launch
  /// count a launch must exceed to get an app-open advert.
  int ad_finish_show = 0;
  /// Sent by the server; nothing here reads it.
  int ad_refresh_split = 0;
  /// Interstitial entry: the least seconds between two interstitials.
  int ad_split = 0;
  /// "0" switches the kind off; the app-open path needs exactly "1".
  std::string ad_switch;
  /// "open", "banner"; any other text is an interstitial entry.
  std::string ad_type;
  /// The placement group whose modules serve this kind.
  int ad_virtual_id = 0;
  /// The server's ids of the configuration and its table; nothing here reads them.
  int cfg_id = 0;
  int cfg_tb_id = 0;
  BRIMFUL_JSON_FIELDS(AdConfig, ad_finish_show, ad_refresh_split, ad_split, ad_switch, ad_type, ad_virtual_id, cfg_id,
                      cfg_tb_id)
};

/// One test-772 record: the waterfall set-up for one install source.
struct AB772 {
  std::vector<AdConfig> ad_config;
  /// The server's ids of the configuration and its table; nothing here reads them.
  int cfg_id = 0;
  int cfg_tb_id = 0;
  /// The virtual id whose modules serve rewarded adverts.
  int reward_virtual_id = 0;
  /// Sent by the server; nothing here reads it.
  std::string kiln_game_id;
  /// The install source the record is meant for; "default" marks the fallback.
  std::string utm_source;
  /// Sent by the server; nothing here reads it.
  std::string vungle_app_id;
  BRIMFUL_JSON_FIELDS(AB772, ad_config, cfg_id, cfg_tb_id, reward_virtual_id, kiln_game_id, utm_source, vungle_app_id)

  /// The records of a test-772 answer; none when the text is not a JSON array of records. A
  /// negative ad_finish_show or ad_split takes the value of the built-in default answer's entry of
  /// the same kind (0 without one).
  static std::vector<AB772> ParseList(const std::string& json);
  /// The record for an install: one record is taken as it is; of several, the first whose non-empty
  /// utm_source the buy channel contains (both lower-cased), else the first "default", else the
  /// first. None for no records.
  static const AB772* Choose(const std::vector<AB772>& records, const std::string& buyChannel);
};

}  // namespace KilnSDK::Ad
