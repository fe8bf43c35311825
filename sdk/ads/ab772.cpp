#include "sdk/ads/ab772.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "engine/base/json.h"
#include "engine/base/log.h"
#include "net/services/ab_value_range.h"

namespace KilnSDK::Ad {

std::vector<AB772> AB772::ParseList(const std::string& json) {
  std::vector<AB772> records;
  engine::Result<engine::Json> parsed = engine::ParseJson(json);
  if (!parsed || !parsed->is_array()) {
    if (!json.empty()) engine::Log::Warning("AB772: the answer is not a JSON array; no records");
    return records;
  }
  for (const engine::Json& element : *parsed) {
    if (!element.is_object()) continue;
    AB772 record = engine::FromJson<AB772>(element);
    // A level or launch count and an interval are not negative; 0 is what the manager holds unset.
    for (AdConfig& entry : record.ad_config) {
      entry.ad_finish_show = NetLayer::ValueInRange(entry.ad_finish_show, 0, INT_MAX, 0, "772.ad_finish_show");
      entry.ad_split = NetLayer::ValueInRange(entry.ad_split, 0, INT_MAX, 0, "772.ad_split");
    }
    records.push_back(std::move(record));
  }
  return records;
}

namespace {
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}
}  // namespace

const AB772* AB772::Choose(const std::vector<AB772>& records, const std::string& buyChannel) {
  if (records.empty()) return nullptr;
  if (records.size() == 1) return &records.front();
  const std::string channel = Lower(buyChannel);
  for (const AB772& record : records) {
    const std::string source = Lower(record.utm_source);
    if (!source.empty() && channel.find(source) != std::string::npos) return &record;
  }
  for (const AB772& record : records) {
    if (Lower(record.utm_source) == "default") return &record;
  }
  return &records.front();
}

}  // namespace KilnSDK::Ad
