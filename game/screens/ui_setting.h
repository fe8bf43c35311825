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
  void TerClick();
  void PriClick();
  void RPClick() {}

 private:
  void RefreshMarks();
};
