/*
 * Each Update counts one frame; once the interval is exceeded, the average is shown and counting
 * restarts. Until then the label reads 0.00.
 */
#include "framework/widgets/fps_show.h"

#include "engine/base/format.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"

void FPSShow::Start() {
  f_LastInterval = engine::Time::realtimeSinceStartup();
  i_Frames = 0;
  Show();
}

void FPSShow::Show() {
  if (auto* label = GetComponent<engine::Text>()) label->SetText(engine::Format(" FPS:{0:F2}", f_Fps));
}

void FPSShow::Update() {
  ++i_Frames;
  const float now = engine::Time::realtimeSinceStartup();
  const float elapsed = now - f_LastInterval;
  if (elapsed <= f_UpdateInterval) return;
  // Dividing by the time really elapsed keeps late frames from skewing the rate: 30 frames in 0.6
  // seconds give 50.
  f_Fps = static_cast<float>(i_Frames) / elapsed;
  i_Frames = 0;
  f_LastInterval = now;
  Show();
}
