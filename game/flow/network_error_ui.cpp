#include "game/flow/network_error_ui.h"

#include <utility>

#include "framework/widgets/ui_button.h"

void NetworkErrorUI::Init() {
  if (UIButton* retry = Find<UIButton>("Panel/retryBt")) {
    retry->SetOnClick([this](UIButton&) {
      bClickRetry = true;
      Close();
    });
  }
}

void NetworkErrorUI::OnShow() { bClickRetry = false; }

void NetworkErrorUI::OnClose() {
  // Each opening answers once: the callback belongs to the showing that just ended.
  if (std::function<void(bool)> answer = std::exchange(callback, nullptr)) answer(bClickRetry);
}

void NetworkErrorUI::Open(std::function<void(bool)> cb, bool /*withCloseButton*/) {
  callback = std::move(cb);
  Open();
}

void NetworkErrorUI::CloseClick(UIButton& /*button*/) { Close(); }
