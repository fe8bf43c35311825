#pragma once
// Keeps its scene object across scene loads.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

class DontDestroyBehaviour : public engine::Behaviour {
 public:
  void Awake() override { engine::GameObject::DontDestroyOnLoad(gameObject()); }
};
