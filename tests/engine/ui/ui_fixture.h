#pragma once
// A running engine with a 1080 x 1920 screen, and helpers that build UI objects in code.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/log.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/registration.h"

namespace engine::testing {

struct RectSpec {
  glm::vec2 anchorMin{0.5f}, anchorMax{0.5f};
  glm::vec2 anchoredPosition{0};
  glm::vec2 sizeDelta{100, 100};
  glm::vec2 pivot{0.5f};
};

class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    Screen::SetSize(1080, 1920);
    Screen::SetSafeArea({0, 0, 1080, 1920});
    RegisterUiComponents();
  }

  /// A root overlay canvas with the 1080 x 1920 scaler and a raycaster.
  Canvas* MakeCanvas(const std::string& name = "Canvas", int order = 0) {
    GameObject* go = GameObject::Create(name);
    Canvas* canvas = go->AddComponent<Canvas>();
    canvas->SetSortingOrder(order);
    go->AddComponent<CanvasScaler>();
    go->AddComponent<GraphicRaycaster>();
    return canvas;
  }

  static RectTransform* MakeRect(Transform* parent, const std::string& name, const RectSpec& spec = {}) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->UseTransform<RectTransform>();
    rt->SetAnchorMin(spec.anchorMin);
    rt->SetAnchorMax(spec.anchorMax);
    rt->SetPivot(spec.pivot);
    rt->SetSizeDelta(spec.sizeDelta);
    rt->SetAnchoredPosition(spec.anchoredPosition);
    return rt;
  }

  /// An image of `size` centred at `position` (canvas units from the parent's centre).
  static Image* MakeImage(Transform* parent, const std::string& name, glm::vec2 position, glm::vec2 size) {
    RectTransform* rt = MakeRect(parent, name, {{0.5f, 0.5f}, {0.5f, 0.5f}, position, size});
    return rt->gameObject()->AddComponent<Image>();
  }

  EventSystem* MakeEventSystem() { return GameObject::Create("EventSystem")->AddComponent<EventSystem>(); }

  /// Screen pixels of a point given from the screen's centre (canvas scale 1).
  static glm::vec2 At(glm::vec2 fromCentre) { return glm::vec2(540, 960) + fromCentre; }

  void Press(glm::vec2 p, int finger = 0) {
    Input::QueuePointerDown(finger, p);
    engine.RunFrame();
  }
  void Move(glm::vec2 p, int finger = 0) {
    Input::QueuePointerMove(finger, p);
    engine.RunFrame();
  }
  void Release(glm::vec2 p, int finger = 0) {
    Input::QueuePointerUp(finger, p);
    engine.RunFrame();
  }
  void Tap(glm::vec2 p) {
    Press(p);
    Release(p);
  }

  Engine engine;
};

}  // namespace engine::testing
