#pragma once
// An in-game log window for debugging on a device: it keeps the engine log's messages (while the
// engine log is switched on), opens with the menu key or a two-finger swipe down, closes with a
// two-finger swipe up, and shows the records coloured by type in a scrolling list that follows the
// newest one. Its view (a toggle button, the window with title bar, list and toolbar) comes from
// its template, "Common/UI/Console".
#include <deque>
#include <glm/vec2.hpp>
#include <map>
#include <string>

#include "engine/core/component.h"
#include "engine/core/input.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

/// The in-game log window, opened with the menu key or a two-finger swipe down.
class Console : public engine::Behaviour {
 public:
  enum class LogType { Error, Assert, Warning, Log, Exception };

  /// One log line as the window keeps it.
  struct Log {
    std::string message;
    std::string stackTrace;
    LogType type = LogType::Log;
  };

  /// A button's text and its tooltip.
  struct Label {
    const char* text;
    const char* tooltip;
  };

  /// Finger travel in one frame, in pixels, that counts as a swipe.
  static constexpr float kSwipePixels = 100;
  /// The scroll position that stands for "at the bottom", whatever the list's height.
  static constexpr float kBottom = 2147483648.0f;

  /// The key that opens and closes the window.
  engine::KeyCode toggleKey = engine::KeyCode::Menu;
  /// With restrictLogCount set, only the newest maxLogs lines are kept.
  bool restrictLogCount = false;
  int maxLogs = 1000;
  std::deque<Log> logs;
  /// How far the list is scrolled down from its top, in pixels.
  glm::vec2 scrollPosition{0};
  /// Whether the window is open.
  bool visible = false;
  /// Shows repeated lines once.
  bool collapse = false;
  std::map<LogType, bool> logTypeFilters{{LogType::Error, true},
                                         {LogType::Assert, true},
                                         {LogType::Warning, true},
                                         {LogType::Log, true},
                                         {LogType::Exception, true}};
  /// Rich-text colours of the record types.
  static const std::map<LogType, std::string> logTypeColors;
  static constexpr const char* windowTitle = "Console";
  /// Pixels between the window and the screen's sides.
  static constexpr int margin = 20;
  static constexpr Label clearLabel{"Clear", "Clear the contents of the console."};
  static constexpr Label collapseLabel{"Collapse", "Hide repeated messages."};
  /// The window's draggable strip, relative to the window.
  engine::Rect titleBarRect{0, 0, 10000, 20};
  /// The window's place in screen pixels from the top-left.
  engine::Rect windowRect;

  // The view, from the template.
  engine::Ref<engine::Button> toggleButton;
  engine::Ref<engine::RectTransform> window;
  /// The strip of the window that drags it; laid out from titleBarRect.
  engine::Ref<engine::RectTransform> titleBar;
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::ScrollRect> scrollView;
  engine::Ref<engine::Text> logLabel;
  engine::Ref<engine::Button> clearButton;
  engine::Ref<engine::Toggle> collapseToggle;
  engine::Ref<engine::Button> releaseButton;

  Console();

  void ScrollToBottom() { scrollPosition = {0, kBottom}; }
  /// Whether a list of `inner` size shown in `outer` is scrolled to its end at scrollPosition.
  bool IsScrolledToBottom(const engine::Rect& inner, const engine::Rect& outer) const;
  /// Drops the oldest records beyond maxLogs when restrictLogCount is set.
  void TrimExcessLogs();
  /// Takes one message of the log.
  void HandleLog(std::string message, std::string stackTrace, LogType type);
  /// The list as the window shows it: rich text, one record a line.
  std::string ListText() const;
  /// Frees what the window's user asked to free: unused pictures, once the frame is drawn.
  void Release();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  /// Draws the window from the state this frame left.
  void LateUpdate() override;

 private:
  engine::Routine ReleaseRoutine();
  void WireView();
  void ReadSwipe();
  void DrawList();

  int handlerId_ = 0;
  bool listChanged_ = true;
};
