#pragma once
// The settings dialog: the sound and vibration switches, and the terms and privacy pages.
#include <string>

#include "framework/ui/dialog.h"

class UISetting : public Dialog {
 public:
  std::string Path() const override { return "UI/UISetting"; }

  void Init() override;
  void OnShow() override { RefreshMarks(); }
  void OnClose() override {}
  void OnDestroy() override {}

  void SoundClick();
  void VibrateClick();
  /// Opens the terms of use page.
  void TerClick();
  /// Opens the privacy policy page.
  void PriClick();
  /// The hidden button's handler; does nothing.
  void RPClick() {}

 private:
  void RefreshMarks();
};
