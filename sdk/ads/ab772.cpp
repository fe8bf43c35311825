#include "sdk/ads/ab772.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "engine/base/json.h"
#include "engine/base/log.h"
#include "net/services/ab_test_center_web_api.h"
#include "net/services/ab_value_range.h"

namespace KilnSDK::Ad {

namespace {

// The records of an answer as sent.
std::vector<AB772> ReadRecords(const std::string& json) {
  std::vector<AB772> records;
  engine::Result<engine::Json> parsed = engine::ParseJson(json);
  if (!parsed || !parsed->is_array()) {
    if (!json.empty()) engine::Log::Warning("AB772: the answer is not a JSON array; no records");
    return records;
  }
  for (const engine::Json& element : *parsed) {
    if (element.is_object()) records.push_back(engine::FromJson<AB772>(element));
  }
  return records;
}

// "open", "banner", or an interstitial entry for any other text.
std::string KindOf(const std::string& adType) { return adType == "open" || adType == "banner" ? adType : "inter"; }

// The built-in default answer's entry of an advert kind, read once a run; all 0 without one.
const AdConfig& BuiltInEntry(const std::string& adType) {
  static const std::vector<AB772> builtIn = ReadRecords(NetLayer::ABTestCenterWebApi::BuiltInDataById(772));
  static const AdConfig none;
  if (builtIn.empty()) return none;
  for (const AdConfig& entry : builtIn.front().ad_config) {
    if (KindOf(entry.ad_type) == KindOf(adType)) return entry;
  }
  return none;
}

int NotNegative(int value, int builtIn, std::string_view member) {
  return NetLayer::ValueInRange(value, 0, INT_MAX, builtIn < 0 ? 0 : builtIn, member);
}

}  // namespace

std::vector<AB772> AB772::ParseList(const std::string& json) {
  std::vector<AB772> records = ReadRecords(json);
  // A level or launch count and an interval are not negative; the built-in answer's value stands in.
  for (AB772& record : records) {
    for (AdConfig& entry : record.ad_config) {
      if (entry.ad_finish_show < 0) {
        entry.ad_finish_show = NotNegative(entry.ad_finish_show, BuiltInEntry(entry.ad_type).ad_finish_show, "772.ad_finish_show");
      }
      if (entry.ad_split < 0) entry.ad_split = NotNegative(entry.ad_split, BuiltInEntry(entry.ad_type).ad_split, "772.ad_split");
    }
  }
  return records;
}

namespace {
std::string Lower(std::string text) {
  // std::tolower is undefined for negative values, hence the unsigned char parameter.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}
}  // namespace

// The result points into records, so it is valid only while that vector lives unchanged.
const AB772* AB772::Choose(const std::vector<AB772>& records, const std::string& buyChannel) {
  if (records.empty()) return nullptr;
  if (records.size() == 1) return &records.front();
  const std::string channel = Lower(buyChannel);
  for (const AB772& record : records) {
    const std::string source = Lower(record.utm_source);
    // An empty source would be found in every channel.
    if (!source.empty() && channel.find(source) != std::string::npos) return &record;
  }
  for (const AB772& record : records) {
    if (Lower(record.utm_source) == "default") return &record;
  }
  return &records.front();
}

}  // namespace KilnSDK::Ad
