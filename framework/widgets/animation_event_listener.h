#pragma once
// Forwards an animation's named event to whoever set a handler.
#include <functional>
#include <string>

#include "engine/core/component.h"

class AnimationEventListener : public engine::Behaviour {
 public:
  std::function<void(const std::string&)> onEvent;

  AnimationEventListener* SetEvent(std::function<void(const std::string&)> handle) {
    onEvent = std::move(handle);
    return this;
  }
  void OnEvent(const std::string& msg) {
    if (onEvent) onEvent(msg);
  }
};
