/*
 * Draws the reward a result screen or chest pays, credits it to the stored balance, and steps the
 * counters that decide between a free double and a video. The kind is chosen first, the draw gives
 * amounts and texts for it, and Credit later books whichever amount was taken. For pacing, the
 * counters are loaded, judged by PlainLayout, changed by one of the After functions and stored
 * back. Balances, level and counters are read from GamePrefs on each call, so a credit can move
 * the next draw to another table row.
 */
#include "game/flow/ab/gift_card_ab_test.h"
#include "game/screens/win_reward.h"

#include <string>

#include "engine/base/format.h"
#include "engine/base/number_format.h"
#include "engine/base/random.h"
#include "framework/core/config_mgr.h"
#include "game/data/card_reward_cfg.h"
#include "game/data/game_prefs.h"
#include "game/data/main_reward_cfg.h"
#include "game/data/main_reward_weight_cfg.h"
#include "game/data/plus_reward_cfg.h"
#include "game/data/stage_row.h"
#include "game/flow/game_mgr.h"
#include "game/flow/utils.h"
#include "game/screens/ui_game.h"

namespace win_reward {
namespace {

using namespace Tarnvale::Cfg;

constexpr float kCoinReward = 10;
constexpr float kMysteryCoinReward = 25;
constexpr int kChestCoinMin = 10;
constexpr int kChestCoinMax = 19;
// The cash base amount is scaled by this before the spread.
constexpr float kCashScale = 3.0f;

double Progress(float balance, GoodsType kind) {
  // A need of 0 gives progress 0 instead of a division by zero. A balance of 150 against a need of
  // 500 gives 0.3; nothing caps the result, so a balance above the need gives more than 1.
  const int need = UIGame::GetCardCfgMaxNeed(static_cast<int>(kind));
  return need > 0 ? balance / need : 0;
}

std::string Shortest(float value) { return engine::FormatNumber(value).ValueOr("0"); }

GoodsType KindOfIndex(int index) { return index == 0 ? GoodsType::Cash : GoodsType::Card; }

// Cash progress alone picks the row, even though its weights decide between cash and cards.
std::shared_ptr<MainRewardWeightCfg> WeightRow() {
  return StageRow(ConfigMgr::Instance().GetAllConfig<MainRewardWeightCfg>(), &MainRewardWeightCfg::Stage,
                  CashProgress());
}

Draw CardDraw(bool isWin) {
  Draw d;
  std::shared_ptr<CardRewardCfg> row = CardRow();
  if (!row) return d;
  const int low = isWin ? row->Level_reward_crad_min() : row->Process_reward_crad_min();
  const int high = isWin ? row->Level_reward_crad_max() : row->Process_reward_crad_max();
  // The integer Range excludes its upper bound, hence the + 1: a row of 3 to 5 draws 3, 4 or 5. A
  // draw of 4 reads "+4" and "+8", which agrees with adReward staying at 1 (4 + 4 x 1).
  d.reward = static_cast<float>(engine::Random::Shared().Range(low, high + 1));
  d.rewardText = engine::Format("+{0}", Shortest(d.reward));
  d.adText = engine::Format("+{0}", Shortest(2 * d.reward));
  return d;
}

Draw CashDraw(bool isWin) {
  Draw d;
  std::shared_ptr<MainRewardCfg> main = MainRow();
  if (!main) return d;
  const float base = static_cast<float>(isWin ? main->Level_cash_base() : main->Process_cash_base());
  const float spread = static_cast<float>(isWin ? main->Level_cash_random() : main->Process_cash_random());
  // A base of 0.5 with a spread of 0.2 draws between 0.5 x 3 x 0.8 = 1.2 and 0.5 x 3 x 1.2 = 1.8,
  // before rounding.
  d.reward = GameMgr::RoundToShown(base * kCashScale * (1 + engine::Random::Shared().Range(-spread, spread)));
  if (std::shared_ptr<PlusRewardCfg> plus = PlusRow()) {
    const float low = static_cast<float>(isWin ? plus->Level_reward_plus_min() : plus->Process_reward_crad_min());
    const float high = static_cast<float>(isWin ? plus->Level_reward_plus_max() : plus->Process_reward_plus_max());
    d.adReward = engine::Random::Shared().Range(low, high);
  }
  d.rewardText = engine::Format("+{0}", GameMgr::GetCurrencyValue(d.reward));
  // The factor comes on top of the plain amount: 1.5 with a factor of 2 shows 1.5 + 3 = 4.5.
  // Without a multiplier row the factor stays 1 and the advert doubles.
  const float adAmount = GameMgr::RoundToShown(d.reward + d.reward * d.adReward);
  d.adText = engine::Format("+{0}", GameMgr::GetCurrencyValue(adAmount));
  return d;
}

}  // namespace

double CardProgress() { return Progress(GamePrefs::Instance().CardCount(), GoodsType::Card); }
double CashProgress() { return Progress(GamePrefs::Instance().CashCount(), GoodsType::Cash); }

std::shared_ptr<MainRewardCfg> MainRow() {
  return StageRow(ConfigMgr::Instance().GetAllConfig<MainRewardCfg>(), &MainRewardCfg::Level,
                  GamePrefs::Instance().CurLevel());
}

std::shared_ptr<PlusRewardCfg> PlusRow() {
  return StageRow(ConfigMgr::Instance().GetAllConfig<PlusRewardCfg>(), &PlusRewardCfg::Level,
                  GamePrefs::Instance().CurLevel());
}

std::shared_ptr<CardRewardCfg> CardRow() {
  return StageRow(ConfigMgr::Instance().GetAllConfig<CardRewardCfg>(), &CardRewardCfg::Stage, CardProgress());
}

GoodsType ChooseKind(bool isWin) {
  if (!GiftCardABTest::Instance().bSwitch) return GoodsType::Other1;
  const GoodsType stored = GamePrefs::Instance().NextRewardGoodsType();
  // Other1 can serve as the mark for nothing stored because the draw below yields only cash or
  // cards.
  if (!isWin && stored != GoodsType::Other1) return stored;
  std::shared_ptr<MainRewardWeightCfg> row = WeightRow();
  if (!row) return GoodsType::Card;
  return KindOfIndex(Utils::RandomByWeight(isWin ? row->LevelWeights() : row->ProcessWeights()));
}

// Draws anew on each call and stores nothing, so two calls may disagree; a caller that needs the
// kind later must keep the result.
GoodsType NextGoods() {
  if (!GiftCardABTest::Instance().bSwitch) return GoodsType::Other1;
  std::shared_ptr<MainRewardWeightCfg> row = WeightRow();
  if (!row) return GoodsType::Card;
  return KindOfIndex(Utils::RandomByWeight(row->ProcessWeights()));
}

Draw ScreenReward(GoodsType kind, bool isWin, bool mysteryLevel) {
  switch (kind) {
    case GoodsType::Card: return CardDraw(isWin);
    case GoodsType::Cash: return CashDraw(isWin);
    case GoodsType::Other1: {
      Draw d;
      d.reward = mysteryLevel ? kMysteryCoinReward : kCoinReward;
      d.rewardText = engine::Format("+{0}", Shortest(d.reward));
      d.adText = engine::Format("+{0}", Shortest(2 * d.reward));
      return d;
    }
  }
  return {};
}

Draw ChestReward(GoodsType kind, bool isWin) {
  if (kind != GoodsType::Other1) return ScreenReward(kind, isWin, false);
  Draw d;
  d.reward = static_cast<float>(engine::Random::Shared().Range(kChestCoinMin, kChestCoinMax + 1));
  d.rewardText = engine::Format("+{0}", Shortest(d.reward));
  return d;
}

void Credit(GoodsType kind, float amount) {
  GamePrefs& prefs = GamePrefs::Instance();
  switch (kind) {
    case GoodsType::Card: prefs.SetCardCount(prefs.CardCount() + amount); break;
    // Rounded as the screens show it, so the amounts shown add up to the balance shown.
    case GoodsType::Cash:
      // The outer rounding keeps the stored sum itself a shown value, so the next credit starts
      // from a rounded balance.
      prefs.SetCashCount(GameMgr::RoundToShown(prefs.CashCount() + GameMgr::RoundToShown(amount)));
      break;
    case GoodsType::Other1: prefs.SetCoinCount(prefs.CoinCount() + static_cast<int>(amount)); break;
  }
}

Pacing LoadPacing(bool isWin) {
  GamePrefs& prefs = GamePrefs::Instance();
  // The braces fill Pacing in field order; swapping its two int fields would compile and exchange
  // the counts.
  if (isWin) return {prefs.WinRewardGetCount(), prefs.Win_NoRewardGetCount(), prefs.Win_FullAdGetReward()};
  return {prefs.ERewardGetCount(), prefs.E_NoRewardGetCount(), prefs.E_FullAdGetReward()};
}

void StorePacing(bool isWin, const Pacing& p) {
  GamePrefs& prefs = GamePrefs::Instance();
  if (isWin) {
    prefs.SetWinRewardGetCount(p.rewardCount);
    prefs.SetWin_NoRewardGetCount(p.noCount);
    prefs.SetWin_FullAdGetReward(p.fullAd);
  } else {
    prefs.SetERewardGetCount(p.rewardCount);
    prefs.SetE_NoRewardGetCount(p.noCount);
    prefs.SetE_FullAdGetReward(p.fullAd);
  }
}

bool PlainLayout(const Pacing& p, bool isWin, int curLevel, bool mysteryLevel) {
  if (isWin) return curLevel == 1 || mysteryLevel || p.rewardCount < 2 || p.fullAd || p.noCount > 1;
  return p.rewardCount < 2 || p.fullAd || p.noCount >= 2;
}

// Traced from noCount 2: the first call sets fullAd, clears noCount and returns false, so that
// double is free. The next call finds fullAd, clears it and returns true for the interstitial.
// From noCount 1 only the count is cleared.
bool AfterAdvertReward(Pacing& p) {
  if (p.fullAd) {
    p.fullAd = false;
    return true;
  }
  if (p.noCount >= 2) p.fullAd = true;
  p.noCount = 0;
  return false;
}

// Declines count only once rewardCount has reached 2, and noCount stops at 2, the value at which
// PlainLayout offers the free double. With fullAd set, declining uses up that offer without an
// interstitial.
void AfterPlainReward(Pacing& p) {
  if (p.fullAd) {
    p.fullAd = false;
  } else if (p.noCount <= 1 && p.rewardCount >= 2) {
    ++p.noCount;
  }
}

}  // namespace win_reward
