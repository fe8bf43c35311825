#pragma once
// Test 728: cash mode or coin mode for the whole run. The record is first used when the loading
// screen activates the play scene, which fixes the mode from what the A/B client holds then.
#include <string>
#include <string_view>

#include "game/flow/ab/base_ab_test.h"

/// The mode a test text gives: element 0's "switch" is "1", then the install's attribution
/// overrides: a buy channel containing "byte" turns it off, second user type 8 turns it on. A text
/// without a readable switch is coin mode without overrides.
bool ReadCashMode(std::string_view json, std::string_view buyChannel, int userFrom);

class GiftCardABTest : public BaseABTest<GiftCardABTest> {
 public:
  static constexpr int kId = 728;
  int ID() const override { return kId; }
  void Init() override { InitAB(); }

  /// Reads the test with the attribution the network face holds.
  void InitAB();
  /// Sets the mode and logs it.
  void Reset0(bool value);

  /// On: cash mode; off: coin mode.
  bool bSwitch = false;
};
