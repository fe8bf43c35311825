/*
 * Turns the text of test 638 into checked settings, then decides from them, the cash balance and a
 * stored flag whether the prize puzzle opens. Init fills the fields that IsPuzzlePrizesOpen reads,
 * so it has to run first. An opening is stored, so the puzzle stays a candidate even if the
 * balance drops later.
 */
#include "game/flow/ab/prize_unlock_ab_test.h"

#include "framework/core/config_mgr.h"
#include "game/data/game_prefs.h"
#include "game/flow/ab/ab_values.h"
#include "game/flow/ab/gift_card_ab_test.h"
#include "net/services/ab_value_range.h"
#include "withdraw/card_cfg.h"

namespace {
constexpr int kDaySeconds = 24 * 60 * 60;
}

PrizeUnlockValues ReadPrizeUnlockValues(std::string_view json) {
  std::optional<engine::Json> entry = ab_values::FirstEntry(json);
  if (!entry) return {};
  std::optional<std::string> on = ab_values::TextOf(*entry, "subscribe_switch");
  std::optional<int> limit = ab_values::IntegerOf(*entry, "subscribe_style");
  std::optional<int> option = ab_values::IntegerOf(*entry, "bubble_logic");
  std::optional<int> duration = ab_values::IntegerOf(*entry, "bubble_cd");
  if (!on || !limit || !option || !duration) return {};
  const PrizeUnlockValues defaults;
  return {*on == "1", NetLayer::ValueInRange(*limit, 0, 100, defaults.Limit, "638.subscribe_style"), *option,
          NetLayer::ValueInRange(*duration, 1, kDaySeconds, defaults.Duration, "638.bubble_cd"), true};
}

void PrizeUnlockABTest::Init() {
  PrizeUnlockValues values = ReadPrizeUnlockValues(getABData());
  bSwitch = values.bSwitch;
  Limit = values.Limit;
  Option = values.Option;
  Duration = values.Duration;
  // An earlier opening keeps the permission when the switch is now off. The field is part of its
  // own expression, so a repeated Init cannot withdraw it.
  PuzzlePrizesSwitch = !values.read || PuzzlePrizesSwitch || bSwitch || PuzzlePrizesOpen();
}

float PrizeUnlockABTest::MinWithdrawCash() const {
  auto cards = ConfigMgr::Instance().GetAllConfig<WithdrawComponent::CardCfg>();
  return cards.empty() ? 0.0f : static_cast<float>(cards.front()->need);
}

bool PrizeUnlockABTest::PuzzlePrizesOpen() const { return GamePrefs::Instance().PuzzlePrizesOpen(); }

void PrizeUnlockABTest::SetPuzzlePrizesOpen(bool value) { GamePrefs::Instance().SetPuzzlePrizesOpen(value); }

bool PrizeUnlockABTest::IsPuzzlePrizesOpen() {
  // With a need of 50 and a Limit of 20 this is 50 * 20 * 0.01 = 10.
  const float threshold = MinWithdrawCash() * static_cast<float>(Limit) * 0.01f;
  const bool candidate =
      PuzzlePrizesOpen() || (PuzzlePrizesSwitch && GamePrefs::Instance().CashCount() >= threshold);
  // The gift-card switch outranks even the stored flag, and a no here leaves that flag as it was.
  if (!candidate || !GiftCardABTest::Instance().bSwitch) return false;
  SetPuzzlePrizesOpen(true);
  return true;
}
