/*
 * Opens the cash-out instructions, closes them from a button and fills in the title and body. Init
 * wires the button while OnLanguage sets the texts, so the texts can be set again without adding
 * another click handler. A child that is not found is skipped, and the rest of the dialog still
 * works.
 */
#include "withdraw/ui/withdraw_instruction_dialog.h"

#include "engine/ui/text.h"
#include "framework/core/config_mgr.h"
#include "framework/ui/ui_mgr.h"
#include "framework/widgets/ui_button.h"
#include "withdraw/app_face.h"

namespace WithdrawComponent {

void WithdrawInstructionDialog::OpenDialog() {
  if (const auto view = UIMgr::GetView<WithdrawInstructionDialog>()) AppFace::Instance().Open(*view);
}

void WithdrawInstructionDialog::Init() {
  std::weak_ptr<IView> weak = weak_from_this();
  if (auto* close = Find<UIButton>("Panel/Close")) {
    close->OnClick([weak](UIButton&) {
      if (auto self = weak.lock()) self->Close();
    });
  }
}

void WithdrawInstructionDialog::OnLanguage() {
  ConfigMgr& messages = ConfigMgr::Instance();
  if (auto* title = Find<engine::Text>("Panel/Title")) title->SetText(messages.GetMessageFormat("instructions", {}));
  if (auto* text = Find<engine::Text>("Panel/Scroll View/Viewport/DescLabel")) {
    text->SetText(messages.GetMessageFormat("instruction_des", {}));
  }
}

}  // namespace WithdrawComponent
