#pragma once
// The approval dialog after a submit: the card's value, the chosen method and the time left for
// the card's task, counted down each second; it closes itself when the time is up.
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "framework/ui/dialog.h"
#include "withdraw/card_cfg.h"
#include "withdraw/withdraw_task_data.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace WithdrawComponent {

class WithdrawSuccessDialog : public Dialog {
 public:
  std::string Path() const override { return "Prefabs/WithdrawApprovalView"; }
  bool NeedUpdate() const override { return true; }

  using BaseView::Open;
  static void OpenData(const WithdrawTaskData& taskCfg, std::shared_ptr<CardCfg> cfg, int payType);

  void Init() override;
  void OnLanguage() override;
  void OnShow() override;
  void Update() override;
  void OnClose() override {}
  void OnDestroy() override {}
  void UpdateTimeProgress();

  const WithdrawTaskData& shownTask() const { return _taskData; }

 private:
  engine::Ref<engine::Image> cardImg;
  engine::Ref<engine::Text> desLabel, moneyLb;
  WithdrawTaskData _taskData;
  std::shared_ptr<CardCfg> _cardCfg;
  int _payType = 0;
  float _timer = 0;
  bool closing = false;
};

}  // namespace WithdrawComponent
