#pragma once
// A native toast as the engine draws it: a short message in a dark band near the bottom of the
// screen, over everything, taking no taps, gone after Android's short (2 s) or long (3.5 s) time on
// real time. A new toast replaces the one on screen. Main thread only.
#include <string>

#include "engine/core/component.h"

namespace host {

class ToastView : public engine::Behaviour {
 public:
  /// Puts a toast on screen; `duration` is Toast.LENGTH_SHORT (0) or LENGTH_LONG (1).
  static ToastView* Show(const std::string& text, int duration);

  void Update() override;
  const std::string& text() const { return text_; }
  double secondsLeft() const { return secondsLeft_; }

 private:
  std::string text_;
  double secondsLeft_ = 0;
};

}  // namespace host
