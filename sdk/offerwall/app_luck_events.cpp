/*
 * Turns the text messages that arrive for one kept scene object into calls on static subscriber
 * lists. Awake names the object and binds each message name to a method, which raises the matching
 * list. Two messages carry ":"-separated parts and are split before they are raised.
 */
#include "sdk/offerwall/app_luck_events.h"

#include <charconv>
#include <utility>

#include "engine/core/game_object.h"
#include "framework/core/log.h"

namespace {

// The first two ":"-separated parts; a missing second part is empty.
std::pair<std::string, std::string> FirstTwoParts(const std::string& msg) {
  const size_t first = msg.find(':');
  if (first == std::string::npos) return {msg, ""};
  // For "a:bc:d" the colons are at 1 and 4, so the second part is the 4 - 1 - 1 = 2 characters
  // "bc".
  const size_t second = msg.find(':', first + 1);
  return {msg.substr(0, first), msg.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1)};
}

// A count that is not a decimal integer reads as nothing earned rather than failing the hide.
int CountOf(const std::string& text, const std::string& msg) {
  int count = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, count);
  // The whole text must be the number: "12x" stops early and a value beyond int reports an error,
  // so both give 0.
  if (text.empty() || error != std::errc() || stop != end) {
    Log::w(AppLuckEvents::kObjectName, "interactiveAdsHidden: no count in \"" + msg + "\", taken as 0");
    return 0;
  }
  return count;
}

}  // namespace

void AppLuckEvents::Awake() {
  gameObject()->SetName(kObjectName);
  engine::GameObject::DontDestroyOnLoad(gameObject());
  On("onInitSuccess", [this](const std::string&) { onInitSuccess(); });
  On("onInitFailed", [this](const std::string&) { onInitFailed(); });
  On("placementLoadSuccess", [this](const std::string& text) { placementLoadSuccess(text); });
  On("interactiveAdsHidden", [this](const std::string& text) { interactiveAdsHidden(text); });
  On("interactiveAdsDisplayed", [this](const std::string& text) { interactiveAdsDisplayed(text); });
  On("userInteraction", [this](const std::string& text) { userInteraction(text); });
}

void AppLuckEvents::onInitSuccess() { _onInitSuccessEvent.Raise(); }

void AppLuckEvents::onInitFailed() { _onInitFailedEvent.Raise(); }

void AppLuckEvents::placementLoadSuccess(const std::string& sk) { _onPlacementLoadSuccessEvent.Raise(sk); }

void AppLuckEvents::interactiveAdsHidden(const std::string& msg) {
  // With nobody listening, the text is not split and a bad count logs no warning.
  if (_onInteractiveAdsHiddenEvent.empty()) return;
  const auto [key, count] = FirstTwoParts(msg);
  // RaiseOnce empties the list before it calls the handlers, so one that subscribes again from
  // inside its call hears the next hide.
  _onInteractiveAdsHiddenEvent.RaiseOnce(key, CountOf(count, msg));
}

void AppLuckEvents::interactiveAdsDisplayed(const std::string& placementId) {
  _onInteractiveAdsDisplayedEvent.Raise(placementId);
}

void AppLuckEvents::userInteraction(const std::string& msg) {
  if (_onUserInteractionEvent.empty()) return;
  const auto [first, second] = FirstTwoParts(msg);
  _onUserInteractionEvent.Raise(first, second);
}
