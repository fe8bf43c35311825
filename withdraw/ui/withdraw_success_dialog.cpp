/*
 * Shows the value, method and remaining time of a submitted card and closes itself when the time
 * is up. OpenData stores the data before opening because OnShow draws from it. Update gathers
 * frame time and, about once a second, has the remaining time recomputed from the task's start and
 * the clock, so uneven frames do not make the countdown drift. The closing flag stops Update once
 * time has run out, until the next show.
 */
#include "withdraw/ui/withdraw_success_dialog.h"

#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/core/config_mgr.h"
#include "framework/ui/ui_mgr.h"
#include "framework/widgets/ui_button.h"
#include "withdraw/app_face.h"
#include "withdraw/task_cfg.h"
#include "withdraw/ui/withdraw_display.h"
#include "withdraw/withdraw_prefs.h"

namespace WithdrawComponent {

void WithdrawSuccessDialog::OpenData(const WithdrawTaskData& taskCfg, std::shared_ptr<CardCfg> cfg, int payType) {
  const auto view = UIMgr::GetView<WithdrawSuccessDialog>();
  if (!view) return;
  view->_taskData = taskCfg;
  view->_cardCfg = std::move(cfg);
  view->_payType = payType;
  AppFace::Instance().Open(*view);
}

void WithdrawSuccessDialog::Init() {
  cardImg = Find<engine::Image>("Panel/CardImg");
  desLabel = Find<engine::Text>("Panel/DescLabel");
  moneyLb = Find<engine::Text>("Panel/priceLb");
  std::weak_ptr<IView> weak = weak_from_this();
  // Both buttons only close the dialog; the submit is already done by the time it opens.
  for (const char* path : {"Panel/Close", "Panel/Button"}) {
    if (auto* button = Find<UIButton>(path)) {
      button->OnClick([weak](UIButton&) {
        if (auto self = weak.lock()) self->Close();
      });
    }
  }
}

void WithdrawSuccessDialog::OnLanguage() {
  if (auto* title = Find<engine::Text>("Panel/Title")) title->SetText(Message("approval_need"));
  if (auto* ok = Find<engine::Text>("Panel/Button/Text")) ok->SetText(Message("ok"));
}

void WithdrawSuccessDialog::OnShow() {
  // The same view can be shown again after closing itself, and a flag left set would stop its
  // countdown.
  closing = false;
  _timer = 0;
  if (moneyLb) moneyLb->SetText(_cardCfg ? CardPriceText(*_cardCfg) : "");
  if (cardImg) cardImg->SetSprite(MethodIcon(_payType));
  // Drawn at once, since Update would leave the old text standing for the first second.
  UpdateTimeProgress();
}

void WithdrawSuccessDialog::Update() {
  if (closing) return;
  _timer += engine::Time::deltaTime();
  if (_timer < 1.0f) return;
  UpdateTimeProgress();
  _timer = 0;
}

void WithdrawSuccessDialog::UpdateTimeProgress() {
  const auto task = ConfigMgr::Instance().GetConfig<TaskCfg>(_taskData.TaskId);
  // A submit that claimed nothing has no task to count down.
  if (!task) {
    if (desLabel) desLabel->SetText("");
    return;
  }
  // All three terms are in milliseconds: a start of 1,000,000 and a limit of 60,000 at a time of
  // 1,045,000 leave 15,000, shown as "00m 15s".
  const std::int64_t remaining = _taskData.TaskStartTime + task->TimeLimitMillis() - WithdrawPrefs::Now();
  if (remaining > 0) {
    if (desLabel) {
      desLabel->SetText(ConfigMgr::Instance().GetMessageFormat(
          "task_des", {task->need, GetTimeText(static_cast<double>(remaining))}));
    }
    return;
  }
  // Set before Close so that an Update arriving while the view closes does not close it again.
  closing = true;
  Close();
}

}  // namespace WithdrawComponent
