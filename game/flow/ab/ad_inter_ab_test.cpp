/*
 * Turns the text of the pacing test into three parallel lists and answers per-option questions
 * from them. ReadLists parses and orders the elements, ReadAdPacing replaces negative numbers with
 * those of BuiltInLists, and InitAB stores the outcome only when the whole text could be read.
 * Init resets the counts and the last show time but not the lists, so InitAB has to run before the
 * getters give the test's values.
 */
#include "game/flow/ab/ad_inter_ab_test.h"

#include <algorithm>
#include <climits>

#include "engine/base/json.h"
#include "framework/core/time_mgr.h"
#include "game/flow/ab/ab_values.h"
#include "net/services/ab_test_center_web_api.h"
#include "net/services/ab_value_range.h"

namespace {

// An element's member: absent or null reads as the default, another type fails the whole read.
bool ReadInt(const engine::Json& element, const char* name, int& out) {
  // The element has to be an object. A quoted number such as "30" is no JSON integer, so it fails
  // the whole text, not just this member.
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
  // The lower bound keeps option 0 from becoming index -1. With five entries, option 5 reads index
  // 4 and option 6 gives the fallback.
  return option >= 1 && static_cast<size_t>(option) <= list.size() ? list[static_cast<size_t>(option - 1)] : otherwise;
}

// The lists of a test text as sent; the fixed lists for an empty text or JSON null.
std::optional<AdPacingLists> ReadLists(std::string_view json) {
  if (json.empty()) return AdPacingLists{{0, 0, 0, 30, 0}, {0, 0, 0, 0, 0}, {true, true, true, true, true}};
  engine::Result<engine::Json> parsed = engine::ParseJson(json);
  if (!parsed) return std::nullopt;
  if (parsed->is_null()) return ReadLists("");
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
  // Styles only order the elements: styles 20 and 10 with splits 7 and 5 give {5, 7}, so style 10
  // becomes option 1. Equal styles keep the order they were sent in.
  std::stable_sort(elements.begin(), elements.end(),
                   [](const OpenAdsData& a, const OpenAdsData& b) { return a.style < b.style; });
  AdPacingLists lists;
  for (const OpenAdsData& data : elements) {
    lists.ad_split.push_back(data.ad_split);
    lists.ad_condition.push_back(data.ad_click_area);
    // An absent switch counts as off here, while an option past the end of the list counts as on
    // in GetAdsSwitch.
    lists.ad_switch.push_back(data.ad_switch == "1");
  }
  return lists;
}

// The built-in default answer's lists, read once a run; the fixed lists where it has no option.
const AdPacingLists& BuiltInLists() {
  // ReadAdPacing can't be used here: for a negative value it calls this function, which would
  // re-enter the initialisation of this static.
  static const AdPacingLists builtIn = [] {
    const AdPacingLists fixed = *ReadLists("");
    AdPacingLists lists = ReadLists(NetLayer::ABTestCenterWebApi::BuiltInDataById(AdInterABTest::kId)).value_or(fixed);
    // The three lists grow together, so the size of ad_split stands for all of them. Built-in
    // splits of {-5, 10} would end as {0, 10, 0, 30, 0}.
    for (size_t i = 0; i < std::max(lists.ad_split.size(), fixed.ad_split.size()); ++i) {
      const int option = static_cast<int>(i) + 1;
      if (i >= lists.ad_split.size()) {
        lists.ad_split.push_back(fixed.ad_split[i]);
        lists.ad_condition.push_back(fixed.ad_condition[i]);
        lists.ad_switch.push_back(fixed.ad_switch[i]);
      }
      if (lists.ad_split[i] < 0) lists.ad_split[i] = At(fixed.ad_split, option, 0);
      if (lists.ad_condition[i] < 0) lists.ad_condition[i] = At(fixed.ad_condition, option, 0);
    }
    return lists;
  }();
  return builtIn;
}

}  // namespace

std::optional<AdPacingLists> ReadAdPacing(std::string_view json) {
  std::optional<AdPacingLists> lists = ReadLists(json);
  if (!lists) return lists;
  // An interval or a count of calls is not negative; the built-in answer's value of the option stands in.
  for (size_t i = 0; i < lists->ad_split.size(); ++i) {
    const int option = static_cast<int>(i) + 1;
    if (lists->ad_split[i] < 0) {
      lists->ad_split[i] = NetLayer::ValueInRange(lists->ad_split[i], 0, INT_MAX, At(BuiltInLists().ad_split, option, 0), "657.ad_split");
    }
    if (lists->ad_condition[i] < 0) {
      lists->ad_condition[i] = NetLayer::ValueInRange(lists->ad_condition[i], 0, INT_MAX,
                                                      At(BuiltInLists().ad_condition, option, 0), "657.ad_click_area");
    }
  }
  return lists;
}

void AdInterABTest::Init() {
  AdsLastPlayTime = TimeMgr::Instance().NowTime();
  playAdsTimes.clear();
  lastPlayAdsTimes.clear();
}

// getABData keeps the new text even when it can't be read, so ABJson may then differ from what the
// lists were read from.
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

// Indexing the map adds a 0 for an option not seen yet, which is why these two getters aren't
// const.
int AdInterABTest::getPlayAdsTimes(int option) { return playAdsTimes[option]; }
int AdInterABTest::getLastPlayAdsTimes(int option) { return lastPlayAdsTimes[option]; }
