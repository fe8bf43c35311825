#pragma once
// The desktop window: a portrait SDL window whose events feed the engine's input.
#include <SDL2/SDL.h>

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
  /// Feeds pending events to input; false once the user closed the window.
  bool PumpEvents();
  SDL_Window* handle() const { return window_; }

 private:
  SDL_Window* window_ = nullptr;
  bool sdlStarted_ = false;
};

}  // namespace brimful
