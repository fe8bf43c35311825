/*
 * Opens the SDL window and passes its events to the engine, reporting minimise and restore as
 * pause changes.
 */
#include "app/src/window.h"

#include "engine/core/sdl_events.h"

namespace brimful {

AppWindow::~AppWindow() {
  // Open can fail after video has started but before there is a window, so each is undone on its
  // own.
  if (window_) SDL_DestroyWindow(window_);
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

engine::Status AppWindow::Open(int width, int height, const std::string& title) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return engine::Error{std::string("no display: ") + SDL_GetError()};
  sdlStarted_ = true;
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) return engine::Error{std::string("cannot open a window: ") + SDL_GetError()};
  SDL_StartTextInput();
  return {};
}

bool AppWindow::PumpEvents(const std::function<void(bool paused)>& onPause) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  SDL_Event event;
  bool open = true;
  while (SDL_PollEvent(&event)) {
    if (!engine::FeedSdlEvent(event, w, h)) open = false;
    if (event.type != SDL_WINDOWEVENT) continue;
    // Once minimised, the window stays so through other window events until a restore arrives.
    // onPause runs on a change alone, so repeated minimise events pause once.
    const bool minimised = event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                           (minimised_ && event.window.event != SDL_WINDOWEVENT_RESTORED);
    if (minimised != minimised_) onPause(minimised_ = minimised);
  }
  return open;
}

}  // namespace brimful
