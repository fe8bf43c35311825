#pragma once
// Three small views that nothing in the game opens: a five-star rating dialog, a guide dialog and a
// one-second wait before the offer-wall page.
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "framework/ui/dialog.h"

namespace engine {
class GameObject;
}

class UIRateUs : public Dialog {
 public:
  std::string Path() const override { return "UI/UIRateUs"; }

  void Init() override;
  void OnShow() override;
  void OnClose() override {}
  void OnDestroy() override {}

  /// Lights the stars up to star i (from 0) and takes i + 1 as the rating.
  void StarClick(int i);
  /// Five stars open the store page; any rating thanks the player and closes.
  void SubmitClick();
  /// Closes without a rating, recorded as such.
  void CloseBtClick();
  /// Does nothing.
  void OpenUI() {}
  void CloseClick() { Close(); }
  /// The rating chosen, 0 for none.
  int Star() const { return star; }

 private:
  std::vector<engine::Ref<engine::GameObject>> stars;
  int star = 0;
};

class UIGuide : public Dialog {
 public:
  std::string Path() const override { return "UI/UIGuide"; }

  void Init() override;
  void OnShow() override {}
  void OnClose() override {}
  void OnDestroy() override {}
};

class UIH5Wait : public BaseView {
 public:
  /// Game seconds before the offer-wall page opens.
  static constexpr float kWaitSeconds = 1;

  std::string Path() const override { return "UI/UIH5Wait"; }
  EViewType ViewType() const override { return EViewType::Other; }

  void Init() override {}
  void OnShow() override;
  void UpdateData(int /*code*/) override {}
  void OnClose() override {}
  void OnDestroy() override {}
};
