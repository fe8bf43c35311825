/*
 * Keeps one persistent object per process whose component steps the HTTP client through an engine
 * hook, added on waking and removed on destruction.
 */
#include "net/core/http_behaviour.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace NetLayer {
namespace {

engine::Ref<HttpBehaviour>& Current() {
  static engine::Ref<HttpBehaviour> current;
  return current;
}

}  // namespace

HttpBehaviour* HttpBehaviour::Instance() {
  if (HttpBehaviour* host = Current().Get()) return host;
  // Without an engine there is nothing to create the object in, so callers must be ready for null.
  if (!engine::Engine::Exists()) return nullptr;
  engine::GameObject* object = engine::GameObject::Create(kObjectName);
  engine::GameObject::DontDestroyOnLoad(object);
  Current() = object->AddComponent<HttpBehaviour>();
  return Current().Get();
}

void HttpBehaviour::Awake() {
  stepHook_ = engine::Engine::Current().AddHook(engine::FramePhase::AfterLateUpdate, [this] { client_->Step(); });
}

void HttpBehaviour::OnDestroy() {
  // The hook belongs to the engine, so once that is gone there is nothing to remove.
  if (engine::Engine::Exists()) engine::Engine::Current().RemoveHook(stepHook_);
}

}  // namespace NetLayer
