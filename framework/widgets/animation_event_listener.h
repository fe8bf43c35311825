#pragma once
// Forwards an animation's named event to whoever set a handler: a clip event calling "OnEvent"
// hands its data text on.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/tween/animation.h"

class AnimationEventListener : public engine::Behaviour, public engine::IAnimationEventReceiver {
 public:
  std::function<void(const std::string&)> onEvent;

  AnimationEventListener* SetEvent(std::function<void(const std::string&)> handle) {
    onEvent = std::move(handle);
    return this;
  }
  void OnEvent(const std::string& msg) {
    if (onEvent) onEvent(msg);
  }
  void OnAnimationEvent(std::string_view function, const std::string& data) override {
    if (function == "OnEvent") OnEvent(data);
  }
};
