#pragma once
// The play screen around the board: level number, elapsed time, the balances, the energy bar and
// the buttons for undo, restart, extra bottle, settings and the side features. Cash mode shows cash
// and gift-card balances, energy, the withdraw entry with its task strip and the prize-puzzle
// button; coin mode the coin count and the shop button. The view lives for the whole run: its
// set-up and its two one-second routines happen once, its opening at every level.
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "framework/ui/base_view.h"

namespace engine {
class Canvas;
class GameObject;
class Image;
class Text;
}  // namespace engine
namespace WithdrawComponent {
class CardCfg;
}
class UIButton;

class UIGame : public BaseView {
 public:
  /// Free undos at the start of every level.
  static constexpr int kFreeUndos = 5;
  /// Sorting order of the coin display while the shop lifts it.
  static constexpr int kRaisedGoodsOrder = 120;
  /// Seconds the energy fill takes to move.
  static constexpr float kEnergyTweenSeconds = 0.5f;

  /// The play screen when the view manager has made it, else nullptr.
  static std::shared_ptr<UIGame> Current();

  std::string Path() const override { return "UI/UIGame"; }
  EViewType ViewType() const override { return EViewType::Main; }

  void Init() override;
  void OnShow() override;
  void OnLanguage() override;
  void UpdateData(int /*code*/) override {}
  void OnClose() override {}
  void OnDestroy() override {}

  /// Shows `str` in the tutorial's hint line.
  void ShowGuideText(const std::string& str);
  void CloseGuideText();
  /// One energy step in cash mode; the argument is not used.
  void AddEnergy(bool isOpenWin);
  /// The undo and extra-bottle buttons' states.
  void RefreshWABt();
  /// Every balance's text; once the prize puzzle opens, starts its flying bubbles.
  void RefreshCash();
  /// Sets the energy bar to the stored energy, tweened when `anim`.
  void RefreshEnergyFill(bool anim);
  /// The icons of the next progress reward's kind.
  void RefreshE();
  /// Fills the withdraw task strip (cash mode only).
  void WithDrawProgressUpdate();
  /// Updates the strip after the developer panel changes the level.
  void ChangeLevel() { WithDrawProgressUpdate(); }
  /// true lifts the coin display above other screens, false puts it back.
  void SetGoodsHight(bool o);
  /// Cash mode only: shows the warning beside the task strip.
  void ShowDiamondWarnText();
  /// Seconds spent on the current level.
  float T() const { return t; }
  /// Free undos left on this level.
  int WithdrawCount() const { return withdrawCount; }

  // Button handlers.
  void SettingClick();
  void RestartClick();
  /// Opens the withdraw screen with the stored balances.
  void WithdrawComponentClick();
  void ShopClick();
  void UndoClick();
  void AddBottleClick();
  /// The prize puzzle once it is open, else the dialog of how much cash opens it.
  void PrizesClick();
  /// Shows or hides the task strip's description.
  void TaskTargetClick();
  /// Opens the outside offer-wall page.
  void H5Click();

  /// Of the cards of that goods kind without a withdraw task, the smallest need; when all have a
  /// task, the largest need of the kind; 0 when the kind has no card.
  static int GetCardCfgMaxNeed(int goodsType);
  /// The prize-unlock record's entrance: the whole percent of the unlock amount held, 1 to 100.
  static int UnlockEntrance(float cash, float need);
  /// The card of that kind without a task with the smallest need, or none.
  static std::shared_ptr<WithdrawComponent::CardCfg> GetCardCfgMaxNeed_TaskId0(int goodsType);

 private:
  void RefreshSwitch();
  void PrizeCheck();
  /// Tells the player once a run, in a toast, when the store cannot keep what they win.
  static void TellIfProgressNotKept();
  engine::Routine TimeRoutine();
  engine::Routine BoostRoutine();
  void ShowUndoCount();

  engine::Ref<engine::Text> lvText, lvText1, timeText, cashText, cardText, goodsText, withdrawText, freeBottleText;
  engine::Ref<engine::Image> enetgyFill;
  engine::Ref<engine::GameObject> enetgy, freeBottle, addBottleAdImg, withdrawAdImg;
  engine::Ref<UIButton> withdrawComponentBt, prozesBt, withdraw, addBottle, h5Bt, shopBt;
  engine::Ref<engine::Canvas> goodsCanvas;
  float t = 0;
  int withdrawCount = kFreeUndos;
  bool isShowDiamondWarnText = false;
  float ShowDiamondWarnTextTime = 0;
  bool isStartLuckyBubble = false;
  bool boostShown_ = false;
};
