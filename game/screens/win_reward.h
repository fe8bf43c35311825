#pragma once
// The reward rules of the result screens, apart from the screens: which goods kind a reward pays,
// how much, and the stored pacing of free doubles (the first two rewards of a kind double for free;
// later the player chooses a video or no thanks, and after two declines a free double comes back,
// paid by an interstitial the time after).
#include <memory>
#include <string>

#include "game/data/goods_type.h"

namespace Tarnvale::Cfg {
class CardRewardCfg;
class MainRewardCfg;
class PlusRewardCfg;
}  // namespace Tarnvale::Cfg

namespace win_reward {

/// One drawn reward: the plain amount, the advert multiplier (the advert grants reward + reward x
/// adReward) and their texts.
struct Draw {
  float reward = 0;
  float adReward = 1;
  std::string rewardText;
  std::string adText;
};

/// Gift-card balance over the smallest open gift card's need; cash the same (0 without a need).
double CardProgress();
double CashProgress();

/// The reward table rows in force: cash and multiplier by level, cards by card progress.
std::shared_ptr<Tarnvale::Cfg::MainRewardCfg> MainRow();
std::shared_ptr<Tarnvale::Cfg::PlusRewardCfg> PlusRow();
std::shared_ptr<Tarnvale::Cfg::CardRewardCfg> CardRow();

/// The goods kind a result screen pays: coins in coin mode; in cash mode a fresh weighted draw for
/// a level win or while no progress kind is stored, else the stored kind.
GoodsType ChooseKind(bool isWin);
/// The kind of the next progress reward: coins in coin mode, else a draw on the progress weights.
GoodsType NextGoods();

/// A result screen's amount of that kind (coins: 10, or 25 on a mystery level).
Draw ScreenReward(GoodsType kind, bool isWin, bool mysteryLevel);
/// A chest's amount: cards and cash as on a screen, coins 10 to 19 without an advert text.
Draw ChestReward(GoodsType kind, bool isWin);

/// Adds the amount to the kind's stored balance (coins by its whole part).
void Credit(GoodsType kind, float amount);

/// The stored pacing counters of one kind of screen.
struct Pacing {
  int rewardCount = 0;  // R: rewards taken
  int noCount = 0;      // N: declines towards the free double
  bool fullAd = false;  // F: the free double is paid by an interstitial
};
/// The stored counters of the level-win screen (isWin) or of the progress reward.
Pacing LoadPacing(bool isWin);
void StorePacing(bool isWin, const Pacing& pacing);

/// Whether the screen offers the free double (no video icon) rather than video or no thanks.
bool PlainLayout(const Pacing& p, bool isWin, int curLevel, bool mysteryLevel);
/// The counters after the advert reward was taken; whether the interstitial is due.
bool AfterAdvertReward(Pacing& p);
/// The counters after no thanks.
void AfterPlainReward(Pacing& p);

}  // namespace win_reward
