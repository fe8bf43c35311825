#pragma once
// The result screens: the level-win reward (UIWinLevel, with the chest bar) and the progress reward
// that a full energy bar opens (UIWin). Each draws a goods kind and an amount, offers it plain or
// multiplied by an advert, and on closing lets the board go on.
#include <string>

#include "engine/core/ref.h"
#include "framework/ui/dialog.h"
#include "game/data/goods_type.h"
#include "game/screens/win_reward.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class UIWin : public Dialog {
 public:
  /// Width of a bar's moving image: a full bar sits at 0, an empty one at -kFillWidth.
  static constexpr float kFillWidth = 584;

  std::string Path() const override { return "UI/UIWin"; }
  EViewType ViewType() const override { return EViewType::Other; }
  bool NeedUpdate() const override { return true; }

  /// Chooses the goods kind, opens the screen and shows the kind's goods panel.
  void Open(bool isWin);
  using BaseView::Open;

  void Init() override;
  void OnShow() override;
  void OnLanguage() override;
  void OnClose() override;
  void OnDestroy() override {}

  /// One reward draw without a screen (the chest's).
  static void GetReward(GoodsType goodsType, bool isWin, float& reward, float& adReward, std::string& rewardText,
                        std::string& adText);
  /// The kind of the next progress reward.
  static GoodsType GetNextGoods() { return win_reward::NextGoods(); }
  /// The moving image's x for a fill fraction: at most 0, -kFillWidth when empty.
  static float GetFillX(float f);
  /// Fills the balance's bar towards the smallest card of its kind without a task; none for coins.
  void RefreshFill();

  /// The advert button: the video (or the offer-wall page that stands in), or the free double.
  void AdClick();
  /// No thanks: credits the plain amount and closes.
  void NoClick();
  /// Credits the advert amount and closes.
  void AdReward();

  bool IsWin() const { return isWin; }
  GoodsType Goods() const { return goodsType; }
  float Reward() const { return reward; }
  /// The advert multiplier: the advert grants reward + reward x factor.
  float AdRewardFactor() const { return adReward; }
  /// A progress reward that was opened and not yet taken: the 100 energy it costs are still stored,
  /// and leave the store only with the reward.
  bool AwaitsEnergyCredit() const { return !isWin && awaitingCredit_; }
  /// Whether the advert button asks for a video.
  bool VideoShown() const;
  /// Whether the no-thanks link shows.
  bool NoThanksShown() const;

 protected:
  /// Runs after the opening work; the level-win screen moves its chest bar here.
  virtual void AfterOpening() {}
  static void PlaceFill(engine::Image* moving, float fraction);

 private:
  bool MysteryLevel() const;
  /// Closes, credits `amount`, lets the board go on and moves the pacing counters.
  void Finish(float amount, bool advert);

  bool isWin = true;
  engine::Ref<engine::Text> winTitleText, stepTitleText, timeText, fillText, rewardText, adText, noAdText;
  engine::Ref<engine::Image> fill;
  float reward = 0;
  float adReward = 1;
  engine::Ref<engine::GameObject> cashGame, cardGame, otherGame, adImg, noBt;
  GoodsType goodsType = GoodsType::Other1;
  bool finishing_ = false;
  bool awaitingCredit_ = false;
};

class UIWinLevel : public UIWin {
 public:
  /// Level wins that open the chest.
  static constexpr int kChestWins = 6;

  std::string Path() const override { return "UI/UIWinLevel"; }
  EViewType ViewType() const override { return EViewType::Dialog; }

  void Init() override;
  /// Fills the chest bar, this win counted.
  void RefreshFillChest();
  /// Counts this win towards the chest; the taken reward's frame stores it with the level it counts.
  static void CountWin();
  /// Takes the wins of one chest off the count, when its free chest pays.
  static void SpendChestWins();

 protected:
  void AfterOpening() override;

 private:
  engine::Ref<engine::Image> fillChest;
  engine::Ref<engine::Text> fillChestText;
};
