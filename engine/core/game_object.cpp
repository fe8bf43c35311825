/*
 * Creates, finds, attaches to and switches scene objects, leaving lifetime and behaviour callbacks
 * to the World. Active state is cached per object: SetActive and OnHierarchyChanged work out the
 * parent's state and pass it to RefreshActiveState, which pushes it down the subtree. components_
 * owns the components, with the transform in slot 0 and transform_ as a raw pointer to it.
 */
#include "engine/core/game_object.h"

#include "engine/base/log.h"
#include "engine/core/world.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return World::Current().CreateObject(name, parent);
}

void GameObject::Destroy(Object* object) {
  // With no world alive the request is dropped.
  if (World::Exists()) World::Current().RequestDestroy(object);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  if (object->transform()->parent()) {
    Log::Warning("DontDestroyOnLoad only keeps root objects: " + object->name());
    return;
  }
  // Each object stores its own scene number, so the whole subtree has to be stamped, not just the
  // root.
  std::vector<GameObject*> stack{object};
  while (!stack.empty()) {
    GameObject* current = stack.back();
    stack.pop_back();
    current->scene_ = World::kKeptScene;
    for (Transform* child : current->transform()->children()) stack.push_back(child->gameObject());
  }
}

GameObject* GameObject::Find(std::string_view name) {
  std::vector<GameObject*> stack = World::Current().RootObjects();
  while (!stack.empty()) {
    GameObject* current = stack.back();
    stack.pop_back();
    // Skipping an object skips its subtree too.
    if (!current->activeInHierarchy() || current->IsDestroying()) continue;
    if (current->name() == name) return current;
    // The stack pops from the back, so of two matching siblings the later one is returned.
    for (Transform* child : current->transform()->children()) stack.push_back(child->gameObject());
  }
  return nullptr;
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component, unsigned updateMask,
                                       std::string_view typeName) {
  Component* raw = component.get();
  raw->gameObject_ = this;
  // AddComponent passes an empty name, which leaves the component's own typeName_ in place.
  if (!typeName.empty()) raw->typeName_ = typeName;
  components_.push_back(std::move(component));
  if (auto* behaviour = dynamic_cast<Behaviour*>(raw)) {
    behaviour->updateMask_ = updateMask;
    world_->OnBehaviourAttached(behaviour);
  }
  return raw;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  const Transform* parent = transform_->parent();
  // A root counts as having an active parent.
  RefreshActiveState(!parent || parent->gameObject()->activeInHierarchy());
}

void GameObject::OnHierarchyChanged() {
  const Transform* parent = transform_->parent();
  if (parent) scene_ = parent->gameObject()->scene_;
  RefreshActiveState(!parent || parent->gameObject()->activeInHierarchy());
}

// An object is active only if it and its parent are. With activeSelf_ false under a parent just
// switched on, nowActive stays false and no callback runs.
void GameObject::RefreshActiveState(bool parentActive) {
  const bool nowActive = parentActive && activeSelf_;
  if (nowActive != activeInHierarchy_) {
    activeInHierarchy_ = nowActive;
    // Index loops: callbacks may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) {
      auto* b = dynamic_cast<Behaviour*>(components_[i].get());
      if (!b) continue;
      if (nowActive) {
        world_->ActivateBehaviour(b);
      } else {
        world_->DeactivateBehaviour(b);
        world_->routines().StopAll(b, true);
      }
    }
  }
  const auto& kids = transform_->children();
  // Passes the member rather than nowActive, because a callback above may have switched this
  // object again.
  for (size_t i = 0; i < kids.size(); ++i) kids[i]->gameObject()->RefreshActiveState(activeInHierarchy_);
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> replacement) {
  Transform* old = transform_;
  replacement->gameObject_ = this;
  replacement->localPosition_ = old->localPosition_;
  replacement->localRotation_ = old->localRotation_;
  replacement->localScale_ = old->localScale_;
  Transform* parent = old->parent_;
  // Read before detaching: for [a, old, c] the index is 1, detaching leaves [a, c], and inserting
  // at 1 restores the place.
  const int index = old->GetSiblingIndex();
  replacement->children_ = std::move(old->children_);
  old->children_.clear();
  for (Transform* child : replacement->children_) child->parent_ = replacement.get();
  old->DetachFromParent();
  replacement->parent_ = parent;
  if (parent) parent->children_.insert(parent->children_.begin() + index, replacement.get());
  transform_ = replacement.get();
  // Overwriting slot 0 destroys the old transform, so its values, children and parent link must be
  // dealt with by now.
  components_[0] = std::move(replacement);
  transform_->MarkDirty();
}

}  // namespace engine
