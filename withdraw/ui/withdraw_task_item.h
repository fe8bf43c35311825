#pragma once
// One redeemable card of the withdraw screen, in one of four states: not enough balance yet (a
// balance bar), ready (a cash-out button), task running (a level bar and a countdown) and
// processing (the queue position). It follows the controller's notices for the rest of the run.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "withdraw/card_cfg.h"
#include "withdraw/task_cfg.h"
#include "withdraw/withdraw_task_data.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace WithdrawComponent {

/// A card's state: short of its need, ready to claim, its task under way, or in the payout queue.
enum class TaskState { UnActive = 0, Active = 1, Progress = 2, Processing = 3 };

/// One card of the withdraw screen.
class WithdrawTaskItem : public engine::Behaviour {
 public:
  /// Shows the card and follows the screen's payment-method choice.
  void SetData(std::shared_ptr<CardCfg> cardCfg);
  /// Reads the card's stored task and shows the state it is in.
  void UpdateTaskView();
  /// Whether the card may be claimed: no task yet and a balance that covers its need.
  virtual bool CanActive();
  /// The progress bar and text of a card short of its need.
  virtual void UpdateUnActiveProgress();
  /// The controller balance the card is paid from; 0 for a money type outside 1 to 6.
  float GetCurrentValue() const;
  /// Shows the card again when the notice names it.
  void UpdateTaskItem(int itemIndex);
  void TaskTimeOutHandler(int itemIndex);
  /// A method picked on the screen; a card with a task under way keeps the method of its claim.
  void UpdatePayType(int type);
  /// The time left of the task under way.
  void UpdateTimeProgress();
  /// The card's place in the payout queue.
  void UpdateTimeProcessing();
  /// The cash-out button: the claim dialog with this card and method.
  void OnClick();
  void OnLanguage();
  /// Shows or hides the pointing hand on the card.
  void SetGuide();
  void HideGuide();

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  TaskState state() const { return _currentState; }
  int payType() const { return _currentPayType; }
  const std::shared_ptr<CardCfg>& card() const { return _cardCfg; }

  // Money-type sprites, set in the template: 1 Coin, 2 Gem, 3 to 6 the others.
  std::shared_ptr<engine::Sprite> Coin, Gem, Sprite_777, ABCSprite, Other_1, Other_2;

 private:
  std::shared_ptr<engine::Sprite> MoneySprite(int moneyType) const;
  void ShowState();

  std::shared_ptr<CardCfg> _cardCfg;
  std::shared_ptr<TaskCfg> _taskCfg;
  WithdrawTaskData _taskData;
  int _currentPayType = 0;
  TaskState _currentState = TaskState::UnActive;
  float _timer = 0;

  engine::Ref<engine::Image> BgImg, payIcon, UnActPriceIcon, ActiveProgress, ActPriceIcon, progressSlider;
  engine::Ref<engine::Text> priceLb, ActProgressLabel, ProgressLabel, progressLabel, processingLabel;
  engine::Ref<engine::GameObject> UnActive, Active, Progress, Processing, GuideObject;
};

}  // namespace WithdrawComponent
