#pragma once
// Delivers an event to the handlers on an object, or on the nearest object up the hierarchy that
// has one. Only components that are active and enabled receive events.
#include <functional>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

class ExecuteEvents {
 public:
  /// Calls every handler of interface H on `target`; true when there was at least one.
  template <class H>
  static bool Execute(GameObject* target, const std::function<void(H&)>& call) {
    if (!target || target->IsDestroying() || !target->activeInHierarchy()) return false;
    std::vector<H*> handlers = HandlersOn<H>(*target);
    for (H* h : handlers) call(*h);
    return !handlers.empty();
  }
  /// Executes on the first object from `target` upwards that handles H; returns that object.
  template <class H>
  static GameObject* ExecuteHierarchy(GameObject* target, const std::function<void(H&)>& call) {
    GameObject* handler = GetEventHandler<H>(target);
    if (handler) Execute<H>(handler, call);
    return handler;
  }
  /// The first object from `target` upwards with an active, enabled handler of H.
  template <class H>
  static GameObject* GetEventHandler(GameObject* target) {
    for (Transform* t = target ? target->transform() : nullptr; t; t = t->parent()) {
      if (!HandlersOn<H>(*t->gameObject()).empty()) return t->gameObject();
    }
    return nullptr;
  }

 private:
  template <class H>
  static std::vector<H*> HandlersOn(const GameObject& go) {
    std::vector<H*> found;
    for (const auto& c : go.components()) {
      auto* h = dynamic_cast<H*>(c.get());
      if (!h || c->IsDestroying()) continue;
      if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->isActiveAndEnabled()) continue;
      found.push_back(h);
    }
    return found;
  }
};

}  // namespace engine
