#pragma once
// A placeholder view where a banner advert would show.
#include <string>

#include "framework/ui/base_view.h"

/// A placeholder view where a banner advert would show.
class Banner : public BaseView {
 public:
  std::string Path() const override { return "Common/UI/Banner"; }
  EViewType ViewType() const override { return EViewType::Other; }

  void Init() override {}
  void OnShow() override {}
  void UpdateData(int /*code*/) override {}
  void OnClose() override {}
  void OnDestroy() override {}
};
