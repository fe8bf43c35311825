/*
 * Draws a toast with the engine's own UI objects and removes it when its time is up. Show builds a
 * canvas with a band and a label, then attaches a ToastView whose Update counts the time down and
 * destroys the whole tree. At most one toast is current, tracked in g_current without a lock, so
 * calls belong on the main thread.
 */
#include "host/android/toast_view.h"

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "host/advert/advert_layout.h"

namespace host {
namespace {

// Both lengths are in seconds and match how long Android shows short and long toasts.
constexpr double kShortSeconds = 2.0;
constexpr double kLongSeconds = 3.5;
// Update doesn't clear this when a toast expires, so Show relies on Get() giving null for a view
// that is gone.
engine::Ref<ToastView> g_current;

// With equal anchors the size is the rectangle's own; with stretched anchors it is added to the
// parent's.
engine::RectTransform* Rect(engine::GameObject& object, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 position,
                            glm::vec2 size) {
  auto* rect = object.UseTransform<engine::RectTransform>();
  rect->SetAnchorMin(anchorMin);
  rect->SetAnchorMax(anchorMax);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return rect;
}

}  // namespace

ToastView* ToastView::Show(const std::string& text, int duration) {
  if (ToastView* old = g_current.Get()) engine::GameObject::Destroy(old->gameObject());
  engine::GameObject* root = engine::GameObject::Create("Toast");
  engine::GameObject::DontDestroyOnLoad(root);
  // One above the adverts' order, so a toast stays visible over an open advert.
  root->AddComponent<engine::Canvas>()->SetSortingOrder(kAdvertSortingOrder + 1);
  root->AddComponent<engine::CanvasScaler>();

  engine::GameObject* band = engine::GameObject::Create("Band", root->transform());
  Rect(*band, {0.5f, 0}, {0.5f, 0}, {0, 260}, {900, 120});
  auto* image = band->AddComponent<engine::Image>();
  image->SetColor(engine::Color::Bytes(40, 40, 40, 230));
  // Neither the band nor its text catches input, so taps reach whatever lies beneath.
  image->raycastTarget = false;

  engine::GameObject* label = engine::GameObject::Create("Text", band->transform());
  // Stretched over the band and 48 narrower: 900 - 48 leaves 852 for the words.
  Rect(*label, {0, 0}, {1, 1}, {0, 0}, {-48, 0});
  auto* words = label->AddComponent<engine::Text>();
  words->SetText(text);
  words->SetFontSize(44);
  words->SetColor(engine::Color::White());
  words->SetAlignment(engine::TextAnchor::MiddleCenter);
  words->raycastTarget = false;

  auto* view = root->AddComponent<ToastView>();
  view->text_ = text;
  // Any duration other than 1 counts as short.
  view->secondsLeft_ = duration == 1 ? kLongSeconds : kShortSeconds;
  g_current = view;
  return view;
}

void ToastView::Update() {
  // Unscaled time lets the toast run out even while the game is paused with a time scale of zero.
  secondsLeft_ -= engine::Time::unscaledDeltaTime();
  if (secondsLeft_ <= 0 && !gameObject()->IsDestroying()) engine::GameObject::Destroy(gameObject());
}

}  // namespace host
