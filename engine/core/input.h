#pragma once
// Pointer, touch and key state for the current frame. Positions are in screen pixels with y up from
// the bottom. Events arrive from the window or a script and are applied at the start of each frame;
// a press and its release never fall into the same frame, so every tap is seen.
#include <deque>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace engine {

enum class KeyCode {
  None, Escape, Return, Backspace, Delete, Tab, Space, Left, Right, Up, Down, Home, End,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  /// The phone's menu key; the keyboard's context-menu key on a desktop.
  Menu,
};
/// The phone's back key arrives as Escape.
constexpr KeyCode kBackKey = KeyCode::Escape;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen this frame, as Input reports it.
struct Touch {
  int fingerId = 0;
  glm::vec2 position{0};
  glm::vec2 deltaPosition{0};
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static glm::vec3 mousePosition();
  /// Fingers on the screen this frame (ended ones included in their last frame).
  static int touchCount();
  static Touch GetTouch(int index);
  /// Off: only the first finger down is seen until it lifts.
  static bool multiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);
  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKeyDown();
  /// Text typed this frame, UTF-8.
  static const std::string& inputString();

  // Event feed (window, script, tests).
  static void QueuePointerDown(int finger, glm::vec2 position);
  static void QueuePointerMove(int finger, glm::vec2 position);
  static void QueuePointerUp(int finger, glm::vec2 position);
  static void QueueKey(KeyCode key, bool down);
  static void QueueText(std::string text);
  /// Applies queued events for the new frame.
  static void BeginFrame();
  /// Forgets all state and queued events.
  static void Reset();
};

}  // namespace engine
