#pragma once
// A named object in the scene hierarchy with one transform and any number of components.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

class World;

class GameObject : public Object {
 public:
  ~GameObject() override;

  /// Creates an active object at the root of the active scene, or under `parent`.
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  /// Marks an object or component for destruction at the end of the frame.
  static void Destroy(Object* object);
  /// Keeps a root object (and its children) alive across scene loads.
  static void DontDestroyOnLoad(GameObject* object);
  /// The first object with this name in any loaded scene, active ones only, or nullptr.
  static GameObject* Find(std::string_view name);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  Transform* transform() const { return transform_; }
  /// The scene the object belongs to; kept objects report World::kKeptScene.
  int scene() const { return scene_; }
  World& world() const { return *world_; }

  template <class T>
  T* AddComponent();
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// Swaps the plain transform for a specialised one (a UI rect), keeping hierarchy and local values.
  template <class TT>
  TT* UseTransform();

  /// Which per-frame callbacks a behaviour type overrides.
  template <class T>
  static unsigned UpdateMaskOf();

  /// Attaches a component made elsewhere (the template registry does this).
  Component* AttachComponent(std::unique_ptr<Component> component, unsigned updateMask, std::string_view typeName);

 private:
  friend class World;
  friend class Transform;
  GameObject(World& world, std::string name);
  void OnHierarchyChanged();
  void RefreshActiveState(bool parentActive);
  void ReplaceTransform(std::unique_ptr<Transform> replacement);

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  int scene_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
unsigned GameObject::UpdateMaskOf() {
  if constexpr (std::is_base_of_v<Behaviour, T>) {
    unsigned mask = 0;
    if (!std::is_same_v<decltype(&T::Update), decltype(&Behaviour::Update)>) mask |= kUpdate;
    if (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Behaviour::LateUpdate)>) mask |= kLateUpdate;
    if (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Behaviour::FixedUpdate)>) mask |= kFixedUpdate;
    return mask;
  } else {
    return 0;
  }
}

template <class T>
T* GameObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>);
  return static_cast<T*>(AttachComponent(std::make_unique<T>(), UpdateMaskOf<T>(), {}));
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (c->IsDestroying()) continue;
    if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> found;
  for (const auto& c : components_) {
    if (c->IsDestroying()) continue;
    if (auto* typed = dynamic_cast<T*>(c.get())) found.push_back(typed);
  }
  return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (Transform* child : transform_->children()) {
    if (T* found = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  if (!includeInactive && !activeInHierarchy_) return found;
  for (T* own : GetComponents<T>()) found.push_back(own);
  for (Transform* child : transform_->children()) {
    for (T* inner : child->gameObject()->GetComponentsInChildren<T>(includeInactive)) found.push_back(inner);
  }
  return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (Transform* t = transform_; t; t = t->parent()) {
    if (T* found = t->gameObject()->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class TT>
TT* GameObject::UseTransform() {
  if (auto* existing = dynamic_cast<TT*>(transform_)) return existing;
  auto replacement = std::make_unique<TT>();
  TT* raw = replacement.get();
  ReplaceTransform(std::move(replacement));
  return raw;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

}  // namespace engine
