#pragma once
// The claim dialog of a ready card: the player enters a payout account and submits. A claim gives
// the card the top free task, keeps the chosen method and tells the game to take the card's need
// off its balance; the approval dialog follows every submit with an account entered.
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "framework/ui/dialog.h"
#include "withdraw/card_cfg.h"
#include "withdraw/withdraw_task_data.h"

namespace engine {
class InputField;
}

namespace WithdrawComponent {

class WithdrawSubmitDialog : public Dialog {
 public:
  /// With the check on (the default) a card that cannot be claimed still leads to the approval
  /// dialog; the game switches it off at start, and then such a submit is refused with a toast.
  /// Either way a card with a task or a balance short of the need is never claimed.
  static inline bool isPD = true;

  std::string Path() const override { return "Prefabs/WithdrawSubmitView"; }

  using BaseView::Open;
  static void OpenData(const WithdrawTaskData& data, std::shared_ptr<CardCfg> cardCfg, int payType);

  void Init() override;
  void OnLanguage() override;
  void OnShow() override {}
  void OnClose() override {}
  void OnDestroy() override {}
  void OnSubmitClick();

 private:
  // Whether the card can be claimed now: no task, a free task id and a balance that covers it.
  bool CanClaim() const;
  void Claim();

  engine::Ref<engine::InputField> intputText;
  WithdrawTaskData _taskData;
  std::shared_ptr<CardCfg> _cardCfg;
  int _payType = 0;
};

}  // namespace WithdrawComponent
