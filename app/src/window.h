#pragma once
// The desktop window: a portrait SDL window whose events feed the engine's input.
#include <SDL2/SDL.h>

#include <functional>
#include <string>

#include "engine/base/result.h"

namespace brimful {

class AppWindow {
 public:
  AppWindow() = default;
  AppWindow(const AppWindow&) = delete;
  AppWindow& operator=(const AppWindow&) = delete;
  ~AppWindow();

  engine::Status Open(int width, int height, const std::string& title);
  /// Feeds pending events to input and tells `onPause` when the window is minimised (true) or
  /// restored (false), as a phone tells an app sent to the background; false once the user closed it.
  bool PumpEvents(const std::function<void(bool paused)>& onPause);
  SDL_Window* handle() const { return window_; }

 private:
  SDL_Window* window_ = nullptr;
  bool sdlStarted_ = false;
  bool minimised_ = false;
};

}  // namespace brimful
