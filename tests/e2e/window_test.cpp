// The desktop window on SDL's dummy display: minimising pauses the game and restoring resumes it,
// once per change; other window events do not.
#include <gtest/gtest.h>

#include <vector>

#include "app/src/window.h"

namespace brimful {
namespace {

void PushWindowEvent(SDL_Window* window, Uint8 which) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = SDL_GetWindowID(window);
  event.window.event = which;
  SDL_PushEvent(&event);
}

TEST(AppWindow, MinimisingPausesAndRestoringResumesOncePerChange) {
  AppWindow window;
  ASSERT_TRUE(window.Open(540, 960, "test").Ok());
  std::vector<bool> pauses;
  auto record = [&](bool paused) { pauses.push_back(paused); };

  for (Uint8 which : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MINIMIZED,
                      SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED}) {
    PushWindowEvent(window.handle(), which);
  }
  EXPECT_TRUE(window.PumpEvents(record));
  EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace brimful
