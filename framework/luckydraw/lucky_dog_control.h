#pragma once
// The lucky draw's controller; it has nothing to set up. Its demonstration logs how much cash the
// cash rows could still hand out.
#include "framework/ui/base_control.h"

/// The lucky draw's controller; nothing to set up.
class LuckyDogControl : public BaseControl<LuckyDogControl> {
 public:
  /// Logs the number of cash entries that can still be drawn (up to 5000), their cash in all and
  /// the cash rows' lifetime limit.
  void DemoGetLuckyDogCfgArray();

 protected:
  void Init() override {}

 private:
  friend class BaseControl<LuckyDogControl>;
  LuckyDogControl() = default;
};
