#pragma once
// The prize screen: the list of every prize with the player's progress, six bubbles that each give
// a piece for a rewarded video, and a six-slot wheel that turns to a random slot not yet won, for a
// rewarded video, and can be renewed for free once an hour. All in one vertical scroll view.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "framework/core/clocker.h"
#include "framework/ui/full_view.h"
#include "prizes/ui/bubble_item.h"
#include "prizes/ui/puzzle_item.h"
#include "prizes/ui/spin_item.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine
class UIButton;

namespace PrizeGame::UI {

/// The prize puzzle's screen: the prize list, the six bubbles and the spin wheel.
class PuzzlePrizesView : public FullView {
 public:
  /// Degrees between neighbouring slots.
  static constexpr int Spin_Rotate = 60;
  /// Degrees the wheel turns beyond the slot's angle: three full turns.
  static constexpr int kSpinTurns = 1080;
  /// How long a spin turns.
  static constexpr float kSpinSeconds = 3.0f;

  std::string Path() const override { return "UI/PuzzlePrizes/PuzzlePrizesView"; }
  EViewType ViewType() const override { return EViewType::Middle; }
  void AdjustSafeArea() override {}

  using BaseView::Open;
  /// Opens through the prize puzzle's face.
  static void OpenScreen();
  /// Opens directly, running closeCb when the screen closes.
  static void Open(std::function<void()> closeCb);

  void Init() override;
  void OnLanguage() override;
  void OnShow() override;
  void UpdateData(int code) override;
  void OnClose() override;
  void OnDestroy() override;

  /// Init* build the items of each part once; Update* show the model's current state.
  void InitPrizesList();
  void InitPuzzleBubble();
  void InitLuckySpin();
  void UpdatePrizesList();
  void UpdatePuzzleBubble();
  void UpdateLuckySpin();
  /// Shows the cooldown button while `isCD`, else the free refresh button.
  void SetRefreshState(bool isCD);
  /// Counts the stored cooldown down in real time.
  void StartClocker();
  /// Each second of the cooldown: the label, the stored time, and at zero the free button.
  void OnClocking(int time);
  /// The refresh button: six new slots for free, then an hour's cooldown.
  void OnRefresh();
  /// The spin button: a rewarded video, then a spin when it was watched.
  void ClickSpin(UIButton& btn);
  /// Turns the wheel to the next remaining slot.
  void StartSpin();
  /// After a spin; with no slot left, a new set of pieces.
  void FinishSpin();

  bool spinning() const { return isTurning; }
  /// The spin-wheel slots not spun yet, in spin order.
  const std::vector<int>& remainingSlots() const { return spinRemainIds; }
  const std::vector<std::unique_ptr<PuzzleItem>>& prizeItems() const { return _puzzleItems; }
  const std::vector<std::unique_ptr<BubbleItem>>& bubbleItems() const { return _bubbleItems; }
  const std::vector<std::unique_ptr<SpinItem>>& spinItems() const { return _spinItems; }
  /// The cooldown label, "{0:D2}m:{1:D2}s" of the seconds left.
  static std::string CooldownText(int seconds);

 private:
  engine::Ref<UIButton> btn_reffersh, btn_no_reffersh, btn_spin;
  engine::Ref<engine::Text> lb_refresh;
  /// The wheel's rotating object.
  engine::Ref<engine::Transform> spin;
  engine::Ref<engine::GameObject> puzzleItemObj;
  engine::Ref<engine::Transform> puzzleContent;
  std::vector<std::unique_ptr<PuzzleItem>> _puzzleItems;
  std::vector<std::unique_ptr<BubbleItem>> _bubbleItems;
  std::vector<std::unique_ptr<SpinItem>> _spinItems;
  /// The slots that can still be won, shuffled; the next spin wins the first.
  std::vector<int> spinRemainIds;
  std::unique_ptr<Clocker> _clocker;
  std::function<void()> _closeCallBack;
  bool isTurning = false;
  int rewardIndex = 0;
};

}  // namespace PrizeGame::UI
