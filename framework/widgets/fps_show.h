#pragma once
// A frame-rate label: counts frames over half a second of real time and shows the rate on the text
// beside it (the template places it top-left, 200 x 200, red at size 40).
#include "engine/core/component.h"

class FPSShow : public engine::Behaviour {
 public:
  float f_UpdateInterval = 0.5f;
  /// Real-time seconds since start-up when the current measurement began.
  float f_LastInterval = 0;
  int i_Frames = 0;
  float f_Fps = 0;

  void Start() override;
  void Update() override;

 private:
  void Show();
};
