/*
 * Collects log messages into a bounded or unbounded list and shows them as one rich-text label. A
 * handler registered while the component is enabled feeds HandleLog on the thread that enabled it,
 * and anything that alters the list sets listChanged_. Update turns key and touch input into the
 * visible flag and a scroll position; LateUpdate then applies both to the view and rebuilds the
 * text only when it is shown and has changed.
 */
#include "framework/widgets/console.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "engine/base/log.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/resources/resources.h"
#include "engine/ui/layout_rebuilder.h"
#include "framework/core/main_looper.h"

namespace {

Console::LogType TypeOf(engine::LogLevel level) {
  switch (level) {
    case engine::LogLevel::Warning: return Console::LogType::Warning;
    case engine::LogLevel::Error: return Console::LogType::Error;
    case engine::LogLevel::Info: break;
  }
  return Console::LogType::Log;
}

bool ShowsStackTrace(Console::LogType type) {
  return type == Console::LogType::Error || type == Console::LogType::Exception;
}

}  // namespace

// ListText reads this with at(), which throws for a missing key, so every LogType needs an entry.
const std::map<Console::LogType, std::string> Console::logTypeColors{{LogType::Assert, "#ffffff"},
                                                                     {LogType::Error, "#ff0000"},
                                                                     {LogType::Exception, "#ff0000"},
                                                                     {LogType::Log, "#ffffff"},
                                                                     {LogType::Warning, "#ffff00"}};

// A 1080 x 1920 screen gives x 20, y 50, width 1040 and height 1850, which leaves 20 pixels free
// at the bottom.
Console::Console()
    : windowRect{static_cast<float>(margin), 50, static_cast<float>(engine::Screen::width() - 2 * margin),
                 static_cast<float>(engine::Screen::height() - 70)} {}

bool Console::IsScrolledToBottom(const engine::Rect& inner, const engine::Rect& outer) const {
  const float innerHeight = inner.height;
  const float outerHeight = outer.height;
  if (innerHeight <= outerHeight) return true;
  // Half a pixel of slack absorbs rounding: with 500 pixels of list in a 200 pixel view the end is
  // at 300, so 299.6 counts as the bottom and 299.4 does not.
  return std::fabs(innerHeight - (scrollPosition.y + outerHeight)) < 0.5f;
}

void Console::TrimExcessLogs() {
  if (!restrictLogCount) return;
  // A negative maxLogs is raised to 0 first, since casting it to size_t would give a huge limit
  // and drop nothing.
  const size_t keep = static_cast<size_t>(std::max(0, maxLogs));
  while (logs.size() > keep) logs.pop_front();
}

void Console::HandleLog(std::string message, std::string stackTrace, LogType type) {
  // The launch switches the engine log off for players; the window then stays empty.
  if (!engine::Log::Enabled()) return;
  logs.push_back({std::move(message), std::move(stackTrace), type});
  TrimExcessLogs();
  listChanged_ = true;
  if (type == LogType::Exception) {
    visible = true;
    ScrollToBottom();
  }
}

std::string Console::ListText() const {
  std::string text;
  const Log* previous = nullptr;
  for (const Log& log : logs) {
    // Only direct neighbours collapse: the messages A, A, B, A are listed as A, B, A.
    const bool repeated = collapse && previous && previous->message == log.message;
    previous = &log;
    if (repeated) continue;
    // A type without a filter entry is shown.
    if (auto shown = logTypeFilters.find(log.type); shown != logTypeFilters.end() && !shown->second) continue;
    if (!text.empty()) text += '\n';
    text += "<color=" + logTypeColors.at(log.type) + ">" + log.message;
    if (ShowsStackTrace(log.type)) text += "\n" + log.stackTrace;
    text += "</color>";
  }
  return text;
}

void Console::Release() { StartCoroutine(ReleaseRoutine()); }

engine::Routine Console::ReleaseRoutine() {
  // Pictures drawn this frame are still held by the draw list until the frame ends.
  co_await engine::WaitForEndOfFrame();
  engine::Resources::UnloadUnusedAssets();
}

void Console::Start() { WireView(); }

// Adds listeners on each call, so it must run once per view; Start does that. Parts the template
// leaves unset are skipped.
void Console::WireView() {
  if (toggleButton) toggleButton->onClick.AddListener([this] { visible = !visible; });
  if (clearButton) {
    clearButton->onClick.AddListener([this] {
      logs.clear();
      listChanged_ = true;
    });
  }
  if (collapseToggle) {
    collapseToggle->SetIsOnWithoutNotify(collapse);
    collapseToggle->onValueChanged.AddListener([this](bool on) {
      collapse = on;
      listChanged_ = true;
    });
  }
  if (releaseButton) releaseButton->onClick.AddListener([this] { Release(); });
  if (titleText) titleText->SetText(windowTitle);
  if (window) {
    // The window is placed from the top-left corner of the screen.
    window->SetAnchorMin({0, 1});
    window->SetAnchorMax({0, 1});
    window->SetPivot({0, 1});
    // UI y grows upwards while windowRect counts down from the top, hence the minus sign: y 50
    // becomes -50.
    window->SetAnchoredPosition({windowRect.x, -windowRect.y});
    window->SetSizeDelta({windowRect.width, windowRect.height});
  }
  if (titleBar) {
    // A strip along the window's top edge, as wide as the window allows.
    titleBar->SetAnchorMin({0, 1});
    titleBar->SetAnchorMax({0, 1});
    titleBar->SetPivot({0, 1});
    titleBar->SetAnchoredPosition({titleBarRect.x, -titleBarRect.y});
    // The strip's default width of 10000 is cut to the window's width here.
    titleBar->SetSizeDelta({std::min(titleBarRect.width, windowRect.width), titleBarRect.height});
  }
}

void Console::OnEnable() {
  // The SDK stand-ins log from their own threads; their lines reach the list through the main-thread
  // queue. The handler holds a handle, not the window, since it may run after the window is gone.
  const std::thread::id owner = std::this_thread::get_id();
  handlerId_ = engine::Log::AddHandler([self = engine::Ref<Console>(this), owner](engine::LogLevel level,
                                                                                  std::string_view text) {
    // The text is copied because the view passed in may not outlive this call, while a posted
    // record runs later. The log supplies no stack trace, so that field stays empty.
    auto record = [self, message = std::string(text), type = TypeOf(level)]() mutable {
      if (self) self->HandleLog(std::move(message), {}, type);
    };
    if (std::this_thread::get_id() == owner) {
      record();
    } else {
      MainLooper::Post(std::move(record));
    }
  });
}

void Console::OnDisable() {
  // No new messages are collected while disabled, but records already posted still reach HandleLog
  // if the object is alive.
  engine::Log::RemoveHandler(handlerId_);
  handlerId_ = 0;
}

void Console::Update() {
  if (engine::Input::GetKeyDown(toggleKey)) {
    visible = !visible;
    if (visible) ScrollToBottom();
  }
  ReadSwipe();
}

void Console::ReadSwipe() {
  if (engine::Input::touchCount() < 2) return;
  const float first = engine::Input::GetTouch(0).deltaPosition.y;
  const float second = engine::Input::GetTouch(1).deltaPosition.y;
  // Both fingers must pass the limit in the same frame: -120 and -130 open the window, -120 and
  // -80 do nothing.
  if (first < -kSwipePixels && second < -kSwipePixels) {
    visible = true;
    ScrollToBottom();
  } else if (first > kSwipePixels && second > kSwipePixels) {
    visible = false;
  }
}

void Console::LateUpdate() {
  // The active state is touched only when it differs from the flag, so other code just sets
  // visible.
  if (window && window->gameObject()->activeSelf() != visible) window->gameObject()->SetActive(visible);
  // While hidden, listChanged_ stays set and the text is built once on the next showing, however
  // many messages came in.
  if (visible) DrawList();
}

void Console::DrawList() {
  if (!scrollView || !logLabel) return;
  engine::RectTransform* content = scrollView->content();
  engine::RectTransform* viewport = scrollView->viewport();
  if (!content || !viewport) return;
  const float visibleHeight = viewport->rect().height;
  // Computed anew on each call because the content's height changes when the text is rebuilt
  // below.
  const auto scrollRange = [&] { return std::max(0.f, content->rect().height - visibleHeight); };
  // Where the player left the list, unless a scroll to the bottom is pending.
  if (scrollPosition.y < kBottom) {
    // The normalized position is 1 at the top and 0 at the bottom: 0.25 over a range of 300 means
    // 225 pixels down.
    scrollPosition.y = (1 - scrollView->normalizedPosition().y) * scrollRange();
  }
  // Must be tested before the new text goes in; the added lines would otherwise make a list at its
  // end look scrolled up, and it would stop following.
  const bool followBottom = IsScrolledToBottom(content->rect(), viewport->rect());
  if (listChanged_) {
    logLabel->SetText(ListText());
    engine::LayoutRebuilder::Rebuild(*content);
    listChanged_ = false;
  }
  if (followBottom) ScrollToBottom();
  const float range = scrollRange();
  // Turns a pending kBottom into the real end, so the next frame reads the player's position
  // again.
  scrollPosition.y = std::min(scrollPosition.y, range);
  // A list that fits has range 0 and stays at the top, which also avoids dividing by zero.
  scrollView->SetNormalizedPosition({0, range > 0 ? 1 - scrollPosition.y / range : 1});
}
