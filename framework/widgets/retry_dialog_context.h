#pragma once
// A record of a retry dialog: the dialog, the button pressed in it and what to do on back.
#include <functional>
#include <memory>

class Dialog;

struct RetryDialogContext {
  std::shared_ptr<Dialog> dialog;
  int btn = 0;
  std::function<void()> backAction;
};
