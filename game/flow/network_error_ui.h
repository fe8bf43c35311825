#pragma once
// The network-error dialog: the answer to the network layer's retry question. Its one working
// control is the retry button; when the dialog has finished closing it tells its opener whether
// retry was pressed during that showing.
#include <functional>
#include <string>

#include "framework/ui/dialog.h"

class UIButton;

class NetworkErrorUI : public Dialog {
 public:
  std::string Path() const override { return "UI/NetworkErrorUI"; }
  EViewType ViewType() const override { return EViewType::Other; }
  /// Above the waiting view (10) on the same layer.
  int order() const override { return 100; }

  void Init() override;
  void OnShow() override;
  void OnClose() override;
  void OnDestroy() override {}

  using BaseView::Open;
  /// Sets the callback and opens the dialog; `withCloseButton` changes nothing.
  void Open(std::function<void(bool)> cb, bool withCloseButton);
  /// Closes the dialog, which then answers that no retry is wanted.
  void CloseClick(UIButton& button);

  /// Set by the opener before each opening; called with bClickRetry when the dialog has closed.
  std::function<void(bool)> callback;
  /// Whether retry was pressed during the current showing.
  bool bClickRetry = false;
};
