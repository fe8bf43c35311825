#include "withdraw/ui/withdraw_submit_dialog.h"

#include <any>

#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "framework/core/app_face.h"
#include "framework/core/config_mgr.h"
#include "framework/core/notice_center.h"
#include "framework/ui/toast.h"
#include "framework/ui/ui_mgr.h"
#include "framework/widgets/ui_button.h"
#include "withdraw/app_face.h"
#include "withdraw/task_cfg.h"
#include "withdraw/ui/withdraw_component_view.h"
#include "withdraw/ui/withdraw_success_dialog.h"
#include "withdraw/ui/withdraw_display.h"
#include "withdraw/withdraw_controller.h"
#include "withdraw/withdraw_notice.h"
#include "withdraw/withdraw_prefs.h"

namespace WithdrawComponent {

namespace {

void ShowToast(const std::string& key) {
  if (const auto toast = UIMgr::GetView<Toast>()) toast->Open(key);
}

}  // namespace

void WithdrawSubmitDialog::OpenData(const WithdrawTaskData& data, std::shared_ptr<CardCfg> cardCfg, int payType) {
  const auto view = UIMgr::GetView<WithdrawSubmitDialog>();
  if (!view) return;
  view->_taskData = data;
  view->_cardCfg = std::move(cardCfg);
  view->_payType = payType;
  // Each claim starts from an empty field: no account is kept between claims.
  if (view->intputText) view->intputText->SetTextWithoutNotify("");
  AppFace::Instance().Open(*view);
}

void WithdrawSubmitDialog::Init() {
  intputText = Find<engine::InputField>("Panel/InputField");
  if (intputText) intputText->SetTextWithoutNotify("");
  std::weak_ptr<IView> weak = weak_from_this();
  if (auto* submit = Find<UIButton>("Panel/Button")) {
    submit->OnClick([weak](UIButton&) {
      if (auto self = std::static_pointer_cast<WithdrawSubmitDialog>(weak.lock())) self->OnSubmitClick();
    });
  }
  if (auto* close = Find<UIButton>("Panel/Close")) {
    close->OnClick([weak](UIButton&) {
      if (auto self = weak.lock()) self->Close();
    });
  }
}

void WithdrawSubmitDialog::OnLanguage() {
  const auto set = [this](const char* path, const char* key) {
    if (auto* text = Find<engine::Text>(path)) text->SetText(Message(key));
  };
  set("Panel/Title", "cash_out");
  set("Panel/DescLabel", "enter_account");
  set("Panel/InputField/Placeholder", "enter_filled");
  set("Panel/Button/Text", "enter_submit");
}

bool WithdrawSubmitDialog::CanClaim() const {
  if (!_cardCfg) return false;
  // The task is read from the prefs here because _taskData is a copy made when the dialog was
  // opened.
  if (WithdrawPrefs::Instance().GetWithdrawTask(_cardCfg->id).HasTask()) return false;
  if (WithdrawPrefs::Instance().TaskStack_UnAccept().empty()) return false;
  const int moneyType = _cardCfg->moneyType;
  // A card whose money type lies outside Coin to Other2 has no balance to compare and cannot be
  // claimed.
  if (moneyType < static_cast<int>(MoneyType::Coin) || moneyType > static_cast<int>(MoneyType::Other2)) return false;
  // An exact match is enough: a need of 500 passes with a balance of 500.
  return WithdrawController::Instance().Balance(moneyType) >= static_cast<float>(_cardCfg->need);
}

void WithdrawSubmitDialog::OnSubmitClick() {
  if (!_cardCfg) return;
  const std::string account = intputText ? intputText->text() : "";
  // The account is neither stored nor sent, so any text at all (blanks too) will do.
  if (account.empty()) {
    ShowToast("enter_account");
    return;
  }
  const bool claimable = CanClaim();
  if (!claimable && !isPD) {
    ShowToast("withdraw_refused");
    return;
  }
  if (claimable) Claim();
  NoticeCenter::Instance().SentNotification(static_cast<int>(ENotice::Submit), std::any(std::string()));
  WithdrawSuccessDialog::OpenData(_taskData, _cardCfg, _payType);
  Common::AppFace::Instance().Upload("redeem_cashout", std::to_string(_cardCfg->price), std::to_string(_payType), "",
                                     "");
  if (intputText) intputText->SetTextWithoutNotify("");
}

void WithdrawSubmitDialog::Claim() {
  WithdrawPrefs& prefs = WithdrawPrefs::Instance();
  const std::optional<WithdrawTaskData> claimed = prefs.GetNewTask(_cardCfg->id);
  // With no task given, the method is not cached, no notice is raised and haveGetTask keeps its
  // value.
  if (!claimed) return;
  _taskData = *claimed;
  // Kept under the card's id, where the card's item looks it up in SetData when its task is under
  // way.
  prefs.SetCachePayType(_cardCfg->id, _payType);
  const auto task = ConfigMgr::Instance().GetConfig<TaskCfg>(_taskData.TaskId);
  // The task may be met already when it is claimed, for example a need of 10 with progress at 12;
  // the notice then tells listeners at once instead of at the next change in progress.
  if (task && prefs.TaskProgress() >= task->need) WithdrawController::UpdateTaskProgressNotice.Raise();
  WithdrawController::UpdateTaskitemNotice.Raise(_taskData.ItemIndex);
  if (task) WithdrawController::GetTaskCallBackNotice.Raise(*_cardCfg, *task);
  WithdrawComponentView::haveGetTask = true;
}

}  // namespace WithdrawComponent
