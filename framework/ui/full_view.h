#pragma once
// A full screen on the Main layer, which keeps the history of screens; a home screen clears it.
// Each full screen says whether the banner advert is wanted while it shows.
#include "framework/ui/base_view.h"

/// A full screen on the Main layer, which keeps the history of screens.
class FullView : public BaseView {
 public:
  EViewType ViewType() const override { return EViewType::Main; }
  void OnBack() override {}
  void Show() override;

  /// A home screen clears the history when shown.
  virtual bool IsHome() const { return false; }
};
