#pragma once
// The busy view shown while the system waits for an advert or a server answer; it lies on the
// Other layer above views of lower order and below the network-error dialog (order 100).
#include <string>

#include "framework/ui/base_view.h"

/// The busy view (see the file's head).
class WaitingView : public BaseView {
 public:
  std::string Path() const override { return "UI/WaitingView"; }
  EViewType ViewType() const override { return EViewType::Other; }
  int order() const override { return 10; }

  void Init() override {}
  void OnShow() override;
  void UpdateData(int /*code*/) override {}
  void OnClose() override;
  void OnDestroy() override {}
};
