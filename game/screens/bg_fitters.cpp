/*
 * Sizes background art from the proportions of its surroundings. UIBG resizes its rectangle
 * against its parent's, while BgAdaptation turns the screen's width and height into a uniform
 * scale through Extra.
 */
#include "game/screens/bg_fitters.h"

#include "engine/base/log.h"
#include "engine/core/application.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

void UIBG::UIBackgroundAdaptation() {
  auto* own = dynamic_cast<engine::RectTransform*>(transform());
  auto* parent = own ? dynamic_cast<engine::RectTransform*>(own->parent()) : nullptr;
  if (!own || !parent) return;
  const glm::vec2 outer(parent->rect().width, parent->rect().height);
  const glm::vec2 inner(own->rect().width, own->rect().height);
  if (inner.x <= 0 || inner.y <= 0) return;
  // Takes the larger ratio so that no gap is left: a 1080 by 1280 element in a 1080 by 1920 parent
  // grows by 1.5 to 1620 by 1920.
  const float f = outer.y / inner.y > outer.x / inner.x ? outer.y / inner.y : outer.x / inner.x;
  own->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, inner.x * f);
  own->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, inner.y * f);
  engine::Log::Info("UIBG parent " + std::to_string(outer.x) + "x" + std::to_string(outer.y));
}

float BgAdaptation::Extra(float width, float height) const {
  const float d = 9.0f / 16.0f - width / height;
  // A negative d means a screen wider than 9:16. At 3:4 both d and the divisor are -0.1875, so the
  // result is exactly wMax.
  if (d < 0) return d * (wMax / (9.0f / 16.0f - 3.0f / 4.0f));
  const float c = 9.0f / 16.0f - 0.4615f;
  // At a ratio of 0.4615 the first term is hMax and the second adds about 0.04.
  return d * (hMax / c) + d * 0.4f;
}

void BgAdaptation::S() {
  const float height = static_cast<float>(engine::Screen::height());
  if (height <= 0 || !game) return;
  const float k = Extra(static_cast<float>(engine::Screen::width()), height);
  game->transform()->SetLocalScale(glm::vec3(1 + k));
}

void RegisterBgFitters() {
  engine::ComponentRegistry::Register<UIBG>("UIBG");
  engine::ComponentRegistry::Register<BgAdaptation>("BgAdaptation")
      .Field("game", &BgAdaptation::game)
      .Field("hMax", &BgAdaptation::hMax)
      .Field("wMax", &BgAdaptation::wMax);
}
