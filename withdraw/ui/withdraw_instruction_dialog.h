#pragma once
// The rules of cashing out, opened from the link on the withdraw screen.
#include <string>

#include "framework/ui/dialog.h"

namespace WithdrawComponent {

class WithdrawInstructionDialog : public Dialog {
 public:
  std::string Path() const override { return "Prefabs/WithdrawInstructionView"; }

  using BaseView::Open;
  static void OpenDialog();

  void Init() override;
  void OnLanguage() override;
  void OnShow() override {}
  void OnClose() override {}
  void OnDestroy() override {}
};

}  // namespace WithdrawComponent
