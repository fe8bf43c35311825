/*
 * Builds the drawing of a shown advert as a tree of UI objects under the given root. The canvas
 * comes first, then a surface that fills it, with the texts and the close button as children of
 * that surface. Every rectangle goes through Child, every text through Label and every button
 * through Pressable. The caller gets back only the countdown text, since it is the one part that
 * changes later.
 */
#include "host/advert/advert_layout.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace host {
namespace {

constexpr engine::Color kSurface = engine::Color::Bytes(18, 22, 32, 250);
constexpr engine::Color kCloseFill = engine::Color::Bytes(255, 255, 255, 40);
constexpr engine::Color kLabel = engine::Color::Bytes(235, 238, 245);
constexpr engine::Color kDim = engine::Color::Bytes(150, 160, 180);

// Anchors are fractions of the parent, while position and size are in canvas units. Equal anchors
// pin a box of the given size to one point; anchors from 0 to 1 with size 0 fill the parent.
struct Place {
  glm::vec2 anchorMin, anchorMax;
  glm::vec2 position{0};
  glm::vec2 size{0};
};

engine::RectTransform* Child(engine::GameObject& parent, const char* name, const Place& place) {
  engine::GameObject* go = engine::GameObject::Create(name, parent.transform());
  auto* rect = go->UseTransform<engine::RectTransform>();
  rect->SetAnchorMin(place.anchorMin);
  rect->SetAnchorMax(place.anchorMax);
  rect->SetSizeDelta(place.size);
  rect->SetAnchoredPosition(place.position);
  return rect;
}

engine::Text* Label(engine::RectTransform* rect, const std::string& text, int size, engine::Color color,
                    engine::FontStyle style = engine::FontStyle::Normal) {
  auto* label = rect->gameObject()->AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetFontStyle(style);
  label->SetColor(color);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  label->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
  label->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
  // Labels never take taps: the surface under them does.
  label->raycastTarget = false;
  return label;
}

// Makes an image tappable. onPress must hold a function, as calling an empty std::function throws.
engine::Button* Pressable(engine::Image* image, std::function<void()> onPress) {
  auto* button = image->gameObject()->AddComponent<engine::Button>();
  button->SetTargetGraphic(image);
  button->onClick.AddListener([onPress = std::move(onPress)] { onPress(); });
  return button;
}

}  // namespace

AdvertLayout BuildAdvertLayout(engine::GameObject& root, const std::string& network, std::function<void()> onSurface,
                               std::function<void()> onClose) {
  auto* canvas = root.AddComponent<engine::Canvas>();
  canvas->SetSortingOrder(kAdvertSortingOrder);
  root.AddComponent<engine::CanvasScaler>();
  root.AddComponent<engine::GraphicRaycaster>();
  // A scene without an event system would leave the close button deaf.
  if (!engine::EventSystem::current()) root.AddComponent<engine::EventSystem>();

  engine::RectTransform* surface = Child(root, "Surface", {{0, 0}, {1, 1}});
  auto* surfaceImage = surface->gameObject()->AddComponent<engine::Image>();
  surfaceImage->SetColor(kSurface);
  // No transition, so the whole screen doesn't change its tint when it is tapped.
  Pressable(surfaceImage, std::move(onSurface))->transition = engine::Selectable::Transition::None;

  Label(Child(*surface->gameObject(), "Title", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 260}, {900, 160}}), "Advert", 120,
        kLabel, engine::FontStyle::Bold);
  Label(Child(*surface->gameObject(), "Network", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {900, 90}}), network, 56, kDim);
  AdvertLayout layout;
  // Left empty here; AdvertView writes the seconds into it.
  layout.countdown =
      Label(Child(*surface->gameObject(), "Countdown", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -120}, {900, 220}}), "", 180,
            kLabel, engine::FontStyle::Bold);

  // Anchored to the top right corner, so the negative offsets move it inwards on both axes. It is
  // the last child added to the surface, so it lies over it and takes its own taps.
  engine::RectTransform* close = Child(*surface->gameObject(), "Close", {{1, 1}, {1, 1}, {-110, -110}, {140, 140}});
  auto* closeImage = close->gameObject()->AddComponent<engine::Image>();
  closeImage->SetColor(kCloseFill);
  Pressable(closeImage, std::move(onClose));
  Label(Child(*close->gameObject(), "Label", {{0, 0}, {1, 1}}), "X", 72, kLabel, engine::FontStyle::Bold);
  return layout;
}

}  // namespace host
