#pragma once
// Test 657: the pacing of interstitial adverts for the options 1 to 4: each option's interval,
// needed calls and switch, the call counts of the run and the last show time all options share.
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "framework/core/time_util.h"
#include "game/flow/ab/base_ab_test.h"

/// One element of test 657's array.
struct OpenAdsData {
  /// Interval in seconds.
  int ad_split = 0;
  /// Sort key that numbers the options.
  int style = 0;
  /// Calls between two shows.
  int ad_click_area = 0;
  /// "1" on.
  std::optional<std::string> ad_switch;
};

/// The per-option lists of a test text, option n at index n - 1.
struct AdPacingLists {
  std::vector<int> ad_split;
  std::vector<int> ad_condition;
  std::vector<bool> ad_switch;
};

/// The lists a test text gives: its elements sorted by style; for an empty text or JSON null the
/// fixed lists (option 4 a 30-second interval, all on). None when the text is no JSON, or a member
/// has another type than its field, so the caller keeps what it had. A negative interval or count
/// of calls takes the built-in default answer's value for its option (the fixed lists' where that
/// answer has no such option).
std::optional<AdPacingLists> ReadAdPacing(std::string_view json);

class AdInterABTest : public BaseABTest<AdInterABTest> {
 public:
  static constexpr int kId = 657;
  int ID() const override { return kId; }
  /// Starts the shared last show time now (server-corrected) and the counts afresh; the test
  /// itself is read by InitAB.
  void Init() override;
  /// Reads test 657; a text that does not read leaves the lists as they were.
  void InitAB();

  /// The option's interval in seconds.
  int GetAdsSplit(int option) const;
  /// The calls the option needs between two shows.
  int GetAdsCondition(int option) const;
  /// True for an option the lists do not reach.
  bool GetAdsSwitch(int option) const;
  /// The option's calls in this run.
  int getPlayAdsTimes(int option);
  /// The option's call count at its last show by calls.
  int getLastPlayAdsTimes(int option);
  void setPlayAdsTimes(int option, int times) { playAdsTimes[option] = times; }
  void setLastPlayAdsTimes(int option, int times) { lastPlayAdsTimes[option] = times; }

  /// The last interstitial show time of any option.
  DateTime AdsLastPlayTime;
  /// The call counts by option, and those at each option's last show by calls.
  std::map<int, int> playAdsTimes;
  std::map<int, int> lastPlayAdsTimes;
  /// The lists read from the test, option n at index n - 1.
  std::vector<int> ad_split;
  std::vector<int> ad_condition;
  std::vector<bool> ad_switch;
};
