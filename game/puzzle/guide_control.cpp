/*
 * Walks the player through the tutorial with one static step counter that decides which hand is
 * visible and which message is shown. The methods that set or present the step then bring text and
 * hands into line with it. Counter and text hooks belong to the class, so a guide in a newly
 * loaded scene carries on at the step already reached.
 */
#include "game/puzzle/guide_control.h"

#include <string>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/render_tweens.h"
#include "framework/core/config_mgr.h"

int GuideControl::v = 0;
GuideControl::TextHooks GuideControl::text;

namespace {
// Steps count from 0, so a counter of 2 means the tutorial is over.
constexpr int kLastStep = 1;
}

void GuideControl::Show() {
  gameObject()->SetActive(true);
  RefreshText();
  Refresh();
}

void GuideControl::RefreshText() {
  // The text goes with the hands: once the tutorial is over it would sit under the reward dialog.
  if (v > kLastStep) {
    CloseText();
  } else if (text.shown) {
    text.shown(ConfigMgr::Instance().GetMessage("step" + std::to_string(v + 1)));
  }
}

void GuideControl::CloseText() {
  if (text.closed) text.closed();
}

void GuideControl::Refresh() {
  for (size_t i = 0; i < hands.size(); ++i) {
    engine::SpriteRenderer* hand = hands[i].Get();
    if (!hand) continue;
    const bool current = static_cast<int>(i) == v;
    engine::TweenColor(hand, current ? engine::Color::White() : engine::Color(1, 1, 1, 0), kFadeSeconds);
  }
}

void GuideControl::PlayNext() {
  ++v;
  if (v > kLastStep) {
    gameObject()->SetActive(false);
    // With the counter past the last step, this call closes the text.
    RefreshText();
    return;
  }
  RefreshText();
  Refresh();
}

void GuideControl::Play0() {
  v = 0;
  RefreshText();
  Refresh();
}

void RegisterGuideControl() {
  engine::ComponentRegistry::Register<GuideControl>("GuideControl")
      .Field("handObj", &GuideControl::handObj)
      .Field("hands", &GuideControl::hands);
}
