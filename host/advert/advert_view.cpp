#include "host/advert/advert_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/time.h"

namespace host {
namespace {

// Views on screen now; main thread only.
int g_shown = 0;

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
}

void AdvertView::Start() { Notify(show_.onDisplayed); }

void AdvertView::Update() {
  if (closed_) return;
  HandlePointer();
  if (closed_) return;
  if (secondsLeft_ > 0) {
    secondsLeft_ -= engine::Time::unscaledDeltaTime();
    if (secondsLeft_ > 0) return;
    secondsLeft_ = 0;
    if (show_.kind == AdvertKind::Rewarded && show_.grantsReward) {
      rewarded_ = true;
      Notify(show_.onRewarded);
    }
  }
  if (engine::Application::isHeadless()) PressClose();
}

void AdvertView::HandlePointer() {
  if (engine::Input::GetMouseButtonDown(0)) pressStarted_ = true;
  if (!engine::Input::GetMouseButtonUp(0) || !pressStarted_) return;
  pressStarted_ = false;
  const glm::vec3 at = engine::Input::mousePosition();
  if (InCloseButton(at.x, at.y)) {
    PressClose();
  } else {
    PressAdvert();
  }
}

void AdvertView::PressClose() {
  if (closed_) return;
  Close();
  Notify(show_.onClosed);
}

void AdvertView::PressAdvert() {
  if (!closed_) Notify(show_.onClicked);
}

void AdvertView::Detach() {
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

int AdvertView::countdown() const { return static_cast<int>(std::ceil(std::max(0.0, secondsLeft_))); }

bool AdvertView::IsInputBlocked() { return g_shown > 0; }

bool AdvertView::InCloseButton(float x, float y) {
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  const float size = std::min(width, height) * 0.14f;
  const float margin = size * 0.25f;
  return x >= width - margin - size && x <= width - margin && y >= height - margin - size && y <= height - margin;
}

}  // namespace host
