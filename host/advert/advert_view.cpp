/*
 * Runs one simulated advert from Setup to its close and tells the network through the callbacks in
 * show_. Setup comes first, Start reports the display, Update counts down and grants the reward,
 * and closing from any side ends in Close, which destroys the object. g_shown counts the open
 * views, and counted_ keeps each view from being added or taken off twice.
 */
#include "host/advert/advert_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"

namespace host {
namespace {

// Views on screen now; main thread only.
int g_shown = 0;
// The countdown's line once it has run out holds words, not a number.
constexpr int kFinishedFontSize = 80;

void Notify(const std::function<void()>& callback) {
  if (callback) callback();
}

}  // namespace

void AdvertView::Setup(AdvertShow show) {
  show_ = std::move(show);
  secondsLeft_ = std::max(0.0, show_.seconds);
  if (!counted_) {
    counted_ = true;
    ++g_shown;
  }
  if (!layout_.countdown) {
    layout_ = BuildAdvertLayout(
        *gameObject(), show_.network, [this] { PressAdvert(); }, [this] { PressClose(); });
  }
  ShowCountdown();
}

void AdvertView::ShowCountdown() {
  engine::Text* label = layout_.countdown.Get();
  if (!label) return;
  if (!finished()) {
    label->SetText(std::to_string(countdown()));
  } else {
    label->SetFontSize(kFinishedFontSize);
    label->SetText(rewarded_ ? "Reward granted" : "");
  }
}

void AdvertView::Start() { Notify(show_.onDisplayed); }

void AdvertView::Update() {
  if (closed_) return;
  if (secondsLeft_ > 0) {
    secondsLeft_ -= engine::Time::unscaledDeltaTime();
    if (secondsLeft_ <= 0) {
      secondsLeft_ = 0;
      if (show_.kind == AdvertKind::Rewarded && show_.grantsReward) {
        rewarded_ = true;
        Notify(show_.onRewarded);
      }
    }
    ShowCountdown();
    if (secondsLeft_ > 0) return;
  }
  if (engine::Application::isHeadless()) PressClose();
}

// closed_ is set before the notice and the destruction, so OnDestroy's later call returns at once
// and onClosed runs only once.
void AdvertView::PressClose() {
  if (closed_) return;
  Close();
  Notify(show_.onClosed);
}

void AdvertView::PressAdvert() {
  if (!closed_) Notify(show_.onClicked);
}

void AdvertView::Detach() {
  // Cleared first, so nothing that follows can reach the network.
  show_.onDisplayed = show_.onClicked = show_.onRewarded = show_.onClosed = nullptr;
  Close();
}

void AdvertView::Close() {
  closed_ = true;
  if (counted_) {
    counted_ = false;
    --g_shown;
  }
  if (gameObject()) engine::GameObject::Destroy(gameObject());
}

void AdvertView::OnDestroy() {
  // Torn down from outside (the engine ending): the advert counts as closed.
  PressClose();
}

// Rounds up: 4.2 seconds left show as 5, and 0 appears only at the end.
int AdvertView::countdown() const { return static_cast<int>(std::ceil(std::max(0.0, secondsLeft_))); }

bool AdvertView::IsInputBlocked() { return g_shown > 0; }

}  // namespace host
