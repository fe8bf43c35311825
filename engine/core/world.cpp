/*
 * Owns the game objects and drives their behaviours from creation to destruction. A new behaviour
 * gets Awake and OnEnable at once, or at EndDeferredAwake while a template is being built, then
 * waits in pendingStart_ for RunPendingStarts, which calls Start and enters it in updating_ for
 * the frame phases. Destruction has two steps: RequestDestroy marks and queues, FlushDestroyed
 * calls the last callbacks and frees. The other lists hold plain pointers into objects_, so
 * whatever frees an object must first take its behaviours out of them.
 */
#include "engine/core/world.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/core/game_object.h"

namespace engine {
namespace {
World* g_current = nullptr;
}

World::World() {
  if (g_current) Log::Error("a second world replaces the running one");
  g_current = this;
}

World::~World() {
  // Roots first; each takes its children along.
  for (GameObject* root : RootObjects()) RequestDestroy(root);
  // Objects the root pass has marked are skipped inside RequestDestroy.
  for (auto& [ptr, object] : objects_) RequestDestroy(object.get());
  FlushDestroyed();
  // Cleared after the flush, so OnDisable and OnDestroy can still use Current. A newer world that
  // took over stays current.
  if (g_current == this) g_current = nullptr;
}

// Needs a live world; ask Exists first where there may be none.
World& World::Current() { return *g_current; }
bool World::Exists() { return g_current != nullptr; }

GameObject* World::CreateObject(std::string_view name, Transform* parent) {
  auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::string(name)));
  GameObject* raw = object.get();
  objects_.emplace(raw, std::move(object));
  raw->scene_ = activeScene_;
  auto transform = std::make_unique<Transform>();
  raw->transform_ = transform.get();
  transform->gameObject_ = raw;
  // The transform is the first component and keeps index 0, which DestroyNow counts on.
  raw->components_.push_back(std::move(transform));
  if (parent) {
    raw->transform_->SetParent(parent, false);
  } else {
    // SetParent returns early for a null parent, since parent_ is null already, so a root sets its
    // active state here.
    raw->RefreshActiveState(true);
  }
  return raw;
}

// The order is that of the hash map, not the order of creation.
std::vector<GameObject*> World::RootObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& [ptr, object] : objects_) {
    if (!object->transform()->parent()) roots.push_back(object.get());
  }
  return roots;
}

void World::OnBehaviourAttached(Behaviour* behaviour) {
  if (deferDepth_ > 0) {
    deferredAwake_.push_back(behaviour);
    return;
  }
  if (behaviour->gameObject()->activeInHierarchy()) ActivateBehaviour(behaviour);
}

void World::BeginDeferredAwake() { ++deferDepth_; }

void World::EndDeferredAwake() {
  if (--deferDepth_ > 0) return;
  // Begin and End may nest, and only the outermost End gets here. The list is moved out because an
  // Awake may build another template and fill deferredAwake_ again during the loop.
  std::vector<Behaviour*> waiting = std::move(deferredAwake_);
  deferredAwake_.clear();
  for (Behaviour* b : waiting) {
    if (!b->IsDestroying() && b->gameObject()->activeInHierarchy()) ActivateBehaviour(b);
  }
}

void World::DiscardUnawakened(GameObject* go) {
  while (!go->transform()->children().empty()) DiscardUnawakened(go->transform()->children().back()->gameObject());
  for (const auto& c : go->components_) {
    // Without this, EndDeferredAwake would follow a pointer to a freed behaviour.
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) std::erase(deferredAwake_, b);
  }
  go->transform()->DetachFromParent();
  objects_.erase(go);
}

void World::ActivateBehaviour(Behaviour* b) {
  if (b->IsDestroying()) return;
  if (!b->awoken_) {
    // Flags are set before their callbacks, so a call that comes back here from inside Awake or
    // OnEnable does not run them twice.
    b->awoken_ = true;
    b->Awake();
  }
  // Awake may have disabled it, deactivated the object or destroyed it.
  if (b->enabled_ && !b->enabledCalled_ && b->gameObject()->activeInHierarchy() && !b->IsDestroying()) {
    b->enabledCalled_ = true;
    b->OnEnable();
    if (!b->started_) QueueStart(b);
  }
}

// enabledCalled_ pairs the callbacks: OnDisable runs only after an OnEnable, and once for each.
void World::DeactivateBehaviour(Behaviour* b) {
  if (b->enabledCalled_) {
    b->enabledCalled_ = false;
    b->OnDisable();
  }
}

// A behaviour switched off and on again before its first Start would otherwise be queued twice.
void World::QueueStart(Behaviour* b) {
  if (std::find(pendingStart_.begin(), pendingStart_.end(), b) == pendingStart_.end()) pendingStart_.push_back(b);
}

void World::RunPendingStarts() {
  // Starts may add behaviours that start in the same pass.
  while (!pendingStart_.empty()) {
    std::vector<Behaviour*> batch = std::move(pendingStart_);
    pendingStart_.clear();
    for (Behaviour* b : batch) {
      // One that is disabled now drops out of the queue with started_ still false, so its next
      // OnEnable queues it again.
      if (b->started_ || b->IsDestroying() || !b->isActiveAndEnabled()) continue;
      b->started_ = true;
      b->Start();
      if (b->updateMask_ != 0) updating_.push_back(b);
    }
  }
}

template <class Fn>
void World::RunPhase(unsigned mask, Fn&& call) {
  // The count is taken first, so behaviours added during the phase wait for the next one. Going by
  // index survives growth of the vector, and null entries are behaviours destroyed meanwhile.
  const size_t count = updating_.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = updating_[i];
    if (b && (b->updateMask_ & mask) && b->enabledCalled_) call(b);
  }
}

void World::RunFixedUpdate() {
  RunPhase(kFixedUpdate, [](Behaviour* b) { b->FixedUpdate(); });
}
void World::RunUpdate() {
  RunPhase(kUpdate, [](Behaviour* b) { b->Update(); });
}
void World::RunLateUpdate() {
  RunPhase(kLateUpdate, [](Behaviour* b) { b->LateUpdate(); });
}

void World::BroadcastApplicationPause(bool paused) {
  for (auto& [ptr, object] : objects_) {
    for (Behaviour* b : object->GetComponents<Behaviour>()) {
      if (b->isActiveAndEnabled()) b->OnApplicationPause(paused);
    }
  }
}

void World::BroadcastApplicationQuit() {
  for (auto& [ptr, object] : objects_) {
    for (Behaviour* b : object->GetComponents<Behaviour>()) {
      if (b->isActiveAndEnabled()) b->OnApplicationQuit();
    }
  }
}

void World::RequestDestroy(Object* object) {
  if (!object || object->IsDestroying()) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    // Mark the whole subtree so every Ref into it reads the object as going.
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
      GameObject* current = stack.back();
      stack.pop_back();
      current->MarkDestroying();
      for (Transform* child : current->transform()->children()) stack.push_back(child->gameObject());
    }
    // Only the top object is queued, as DestroyNow takes the children along. Later requests for
    // marked children return at the top.
    pendingDestroy_.push_back(go);
    return;
  }
  // Must come before the Component test, because a transform is a component too.
  if (dynamic_cast<Transform*>(object)) {
    Log::Error("a transform cannot be destroyed on its own; destroy its game object");
    return;
  }
  if (auto* component = dynamic_cast<Component*>(object)) {
    component->MarkDestroying();
    pendingDestroy_.push_back(component);
  }
}

void World::DestroyScene(int scene) {
  // Only roots are compared; children go with their root whatever their own scene id is.
  for (GameObject* root : RootObjects()) {
    if (root->scene() == scene) RequestDestroy(root);
  }
}

void World::FlushDestroyed() {
  // OnDestroy may request more destruction, so batches are taken until none is left.
  while (!pendingDestroy_.empty()) {
    std::vector<Object*> batch = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (Object* object : batch) {
      if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (objects_.count(go)) DestroyNow(go);
      } else {
        DestroyComponentNow(static_cast<Component*>(object));
      }
    }
  }
  if (updatingDirty_) {
    // Closing the gaps shifts indexes, so this must not run inside RunPhase.
    std::erase(updating_, nullptr);
    updatingDirty_ = false;
  }
}

void World::DestroyComponentNow(Component* component) {
  GameObject* owner = component->gameObject();
  auto& list = owner->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == component; });
  if (it == list.end()) return;
  if (auto* b = dynamic_cast<Behaviour*>(component)) {
    DeactivateBehaviour(b);
    routines_.StopAll(b, true);
    // OnDestroy is owed only to a behaviour that had its Awake, and only once.
    if (b->awoken_ && !b->destroyCalled_) {
      b->destroyCalled_ = true;
      b->OnDestroy();
    }
    std::erase(pendingStart_, b);
    // Nulled instead of erased, so the indexes of a running phase stay valid; FlushDestroyed
    // closes the gaps.
    std::replace(updating_.begin(), updating_.end(), b, static_cast<Behaviour*>(nullptr));
    updatingDirty_ = true;
  }
  // OnDestroy may have changed the list.
  it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == component; });
  if (it != list.end()) list.erase(it);
}

void World::DestroyNow(GameObject* go) {
  // Children first, so a parent's OnDestroy still finds its own components but not dead children.
  while (!go->transform()->children().empty()) {
    GameObject* child = go->transform()->children().back()->gameObject();
    child->MarkDestroying();
    DestroyNow(child);
  }
  // Runs from the last component down to index 1: with three components it takes 2, then 1. The
  // transform stays for the detach below. The size is checked again because an OnDestroy may have
  // removed others.
  for (size_t i = go->components_.size(); i-- > 1;) {
    if (i < go->components_.size()) DestroyComponentNow(go->components_[i].get());
  }
  go->transform()->DetachFromParent();
  objects_.erase(go);
}

}  // namespace engine
