#include "game/flow/ab/ad_inter_ab_test.h"

#include <algorithm>
#include <climits>

#include "engine/base/json.h"
#include "framework/core/time_mgr.h"
#include "game/flow/ab/ab_values.h"
#include "net/services/ab_value_range.h"

namespace {

// An element's member: absent or null reads as the default, another type fails the whole read.
bool ReadInt(const engine::Json& element, const char* name, int& out) {
  auto member = element.find(name);
  if (member == element.end() || member->is_null()) return true;
  std::optional<int> value = ab_values::IntegerOf(element, name);
  if (!value) return false;
  out = *value;
  return true;
}

bool ReadText(const engine::Json& element, const char* name, std::optional<std::string>& out) {
  auto member = element.find(name);
  if (member == element.end() || member->is_null()) return true;
  if (!member->is_string()) return false;
  out = member->get<std::string>();
  return true;
}

template <typename T>
T At(const std::vector<T>& list, int option, T otherwise) {
  return option >= 1 && static_cast<size_t>(option) <= list.size() ? list[static_cast<size_t>(option - 1)] : otherwise;
}

}  // namespace

std::optional<AdPacingLists> ReadAdPacing(std::string_view json) {
  const AdPacingLists fixed{{0, 0, 0, 30, 0}, {0, 0, 0, 0, 0}, {true, true, true, true, true}};
  if (json.empty()) return fixed;
  engine::Result<engine::Json> parsed = engine::ParseJson(json);
  if (!parsed) return std::nullopt;
  if (parsed->is_null()) return ReadAdPacing("");
  if (!parsed->is_array()) return std::nullopt;
  std::vector<OpenAdsData> elements;
  for (const engine::Json& element : *parsed) {
    OpenAdsData data;
    if (element.is_null()) {
      elements.push_back(data);
      continue;
    }
    if (!element.is_object()) return std::nullopt;
    if (!ReadInt(element, "ad_split", data.ad_split) || !ReadInt(element, "style", data.style) ||
        !ReadInt(element, "ad_click_area", data.ad_click_area) || !ReadText(element, "ad_switch", data.ad_switch)) {
      return std::nullopt;
    }
    elements.push_back(data);
  }
  std::stable_sort(elements.begin(), elements.end(),
                   [](const OpenAdsData& a, const OpenAdsData& b) { return a.style < b.style; });
  AdPacingLists lists;
  for (const OpenAdsData& data : elements) {
    // An interval or a count of calls is not negative; such an option takes the fixed list's value.
    const int option = static_cast<int>(lists.ad_split.size()) + 1;
    lists.ad_split.push_back(NetLayer::ValueInRange(data.ad_split, 0, INT_MAX, At(fixed.ad_split, option, 0), "657.ad_split"));
    lists.ad_condition.push_back(
        NetLayer::ValueInRange(data.ad_click_area, 0, INT_MAX, At(fixed.ad_condition, option, 0), "657.ad_click_area"));
    lists.ad_switch.push_back(data.ad_switch == "1");
  }
  return lists;
}

void AdInterABTest::Init() {
  AdsLastPlayTime = TimeMgr::Instance().NowTime();
  playAdsTimes.clear();
  lastPlayAdsTimes.clear();
}

void AdInterABTest::InitAB() {
  std::optional<AdPacingLists> lists = ReadAdPacing(getABData());
  if (!lists) return;
  ad_split = std::move(lists->ad_split);
  ad_condition = std::move(lists->ad_condition);
  ad_switch = std::move(lists->ad_switch);
}

int AdInterABTest::GetAdsSplit(int option) const { return At(ad_split, option, 0); }
int AdInterABTest::GetAdsCondition(int option) const { return At(ad_condition, option, 0); }
bool AdInterABTest::GetAdsSwitch(int option) const { return At<bool>(ad_switch, option, true); }

int AdInterABTest::getPlayAdsTimes(int option) { return playAdsTimes[option]; }
int AdInterABTest::getLastPlayAdsTimes(int option) { return lastPlayAdsTimes[option]; }
