/*
 * Translates SDL mouse, touch, key and text events into calls that queue them on Input. Mouse and
 * touch positions both pass through ToScreen, which scales window pixels to the logical screen,
 * and keys pass through Translate, where those without a counterpart become None and are dropped.
 * The result is false for SDL_QUIT alone; ignored events still return true.
 */
#include "engine/core/sdl_events.h"

#include <glm/vec2.hpp>

#include "engine/core/application.h"
#include "engine/core/input.h"

namespace engine {
namespace {

constexpr int kMouseFinger = 0;
// Id 0 belongs to the mouse, so touch ids are shifted up by one: SDL finger 0 becomes 1.
constexpr int kTouchFingerBase = 1;

KeyCode Translate(SDL_Keycode key) {
  // Needs the letters to be consecutive in KeyCode as they are in SDL: SDLK_c lies 2 after SDLK_a
  // and gives A + 2. Digits and F1 to F12 work the same way.
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  }
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_UP: return KeyCode::Up;
    case SDLK_DOWN: return KeyCode::Down;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_MENU:
    case SDLK_APPLICATION: return KeyCode::Menu;
    default: return KeyCode::None;
  }
}

glm::vec2 ToScreen(float x, float y, int windowWidth, int windowHeight) {
  // Window pixels may differ from the logical screen when the window is resized.
  const float sx = windowWidth > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(windowWidth) : 1.f;
  const float sy = windowHeight > 0 ? static_cast<float>(Screen::height()) / static_cast<float>(windowHeight) : 1.f;
  // With a 1600x900 window and an 800x450 screen, the window point (400, 300) scales to (200, 150)
  // and is flipped to (200, 300).
  return {x * sx, static_cast<float>(Screen::height()) - y * sy};
}

}  // namespace

bool FeedSdlEvent(const SDL_Event& event, int windowWidth, int windowHeight) {
  switch (event.type) {
    case SDL_QUIT: return false;
    case SDL_MOUSEBUTTONDOWN:
      // SDL also sends mouse events made up from touches, marked with SDL_TOUCH_MOUSEID. They are
      // dropped here and below, because the finger events already report the same touch.
      if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
        Input::QueuePointerDown(kMouseFinger, ToScreen(event.button.x, event.button.y, windowWidth, windowHeight));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
        Input::QueuePointerUp(kMouseFinger, ToScreen(event.button.x, event.button.y, windowWidth, windowHeight));
      }
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID) {
        Input::QueuePointerMove(kMouseFinger, ToScreen(event.motion.x, event.motion.y, windowWidth, windowHeight));
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      // Touch coordinates are normalised to the window.
      const glm::vec2 p = ToScreen(event.tfinger.x * windowWidth, event.tfinger.y * windowHeight, windowWidth, windowHeight);
      // SDL finger ids are 64 bits wide; the remainder brings them into the range of int before
      // the cast, so id 1002 becomes finger 3.
      const int finger = kTouchFingerBase + static_cast<int>(event.tfinger.fingerId % 1000);
      if (event.type == SDL_FINGERDOWN) Input::QueuePointerDown(finger, p);
      else if (event.type == SDL_FINGERUP) Input::QueuePointerUp(finger, p);
      else Input::QueuePointerMove(finger, p);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // A held key makes SDL repeat its key-down event; only the first one is queued. Typed text
      // arrives separately as SDL_TEXTINPUT.
      if (event.key.repeat == 0) {
        const KeyCode key = Translate(event.key.keysym.sym);
        if (key != KeyCode::None) Input::QueueKey(key, event.type == SDL_KEYDOWN);
      }
      break;
    case SDL_TEXTINPUT: Input::QueueText(event.text.text); break;
    default: break;
  }
  return true;
}

}  // namespace engine
