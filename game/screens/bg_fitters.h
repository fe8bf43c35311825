#pragma once
// Two components that fit background art to the screen when they start. UIBG scales its element
// to cover its parent with its proportions kept; BgAdaptation scales a scene object by how far the
// screen's shape is from 9:16 (wider screens up to wMax at 3:4, taller ones by hMax at about 9:19.5).
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

class UIBG : public engine::Behaviour {
 public:
  void Start() override { UIBackgroundAdaptation(); }
  /// Scales the element to cover its parent, proportions kept.
  void UIBackgroundAdaptation();
};

class BgAdaptation : public engine::Behaviour {
 public:
  /// The scene object scaled.
  engine::Ref<engine::GameObject> game;
  /// Growth of the scale on tall screens and on wide ones.
  float hMax = 0.18f;
  float wMax = 0.4f;

  void Start() override { S(); }
  /// Scales `game` for the screen's shape.
  void S();
  /// The scale factor minus 1 for a screen of that width and height.
  float Extra(float width, float height) const;
};

void RegisterBgFitters();
