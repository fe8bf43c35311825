#pragma once
// Test 638: whether the prize puzzle is on, the cash balance (in percent of the first withdraw
// card's need) at which it opens, and its flying bubble's logic and interval.
#include <string_view>

#include "game/flow/ab/base_ab_test.h"

/// The values of test 638's element 0.
struct PrizeUnlockValues {
  /// The switch, the threshold in percent, the flying bubble's logic and its interval in seconds.
  bool bSwitch = true;
  int Limit = 20;
  int Option = 1;
  int Duration = 60;
  /// Whether the values were read (false: the defaults above stand in).
  bool read = false;
};

/// The values a test text gives: "subscribe_switch" is "1", the other three JSON integers; the
/// defaults (on, 20 %, logic 1, 60 s) when any is missing or of another type. A threshold outside
/// 0..100 % or an interval outside 1 s..1 day takes its default alone.
PrizeUnlockValues ReadPrizeUnlockValues(std::string_view json);

class PrizeUnlockABTest : public BaseABTest<PrizeUnlockABTest> {
 public:
  static constexpr int kId = 638;
  int ID() const override { return kId; }
  void Init() override;

  /// The first withdraw card's need; 0 without cards.
  float MinWithdrawCash() const;
  /// Whether the prize puzzle opens now; in cash mode a yes is stored for later runs.
  bool IsPuzzlePrizesOpen();

  /// The stored flag that the prize puzzle has opened once; never cleared.
  bool PuzzlePrizesOpen() const;
  void SetPuzzlePrizesOpen(bool value);

  /// Whether the prize puzzle is on.
  bool bSwitch = false;
  /// Unlock threshold in percent of MinWithdrawCash.
  int Limit = 0;
  /// Flying-bubble logic handed to the prize puzzle.
  int Option = 0;
  /// Flying-bubble interval in seconds.
  int Duration = 0;
  /// The prize puzzle may open in this run.
  bool PuzzlePrizesSwitch = false;
};
