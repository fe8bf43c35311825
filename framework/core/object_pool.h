#pragma once
// Reuse of scene objects made from one template. A pooled object is free (hidden, under the pool's
// container, marked in pool) or taken (shown, under its caller's parent); new objects pass through
// free before they are taken. Pools only grow.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Template;
class Transform;
}  // namespace engine

class ObjectPool;

/// How a pool hides and shows its objects.
enum class PoolBehaviour {
  /// Deactivates and activates the scene object.
  GameObject = 0,
  /// Through the object's canvas group (opacity, interaction, pointer rays); the object stays active.
  CanvasGroup = 1,
};

/// The marker every pooled scene object carries.
class PoolObject : public engine::Behaviour {
 public:
  bool isInPool = false;
  /// The owning pool; none once that pool is gone.
  ObjectPool* pool = nullptr;
  /// The object's canvas group, under the canvas-group behaviour only.
  engine::CanvasGroup* canvasGroup = nullptr;
};

class ObjectPool {
 public:
  /// Makes `initialSize` hidden objects at once (none below 1).
  ObjectPool(std::shared_ptr<const engine::Template> templ, int initialSize, engine::Transform* parent,
             PoolBehaviour poolBehaviour);
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;
  /// Its objects stay where they are, no longer belonging to a pool.
  ~ObjectPool();

  /// Takes the first free object, or makes one (`instantiated` then tells so), shows it and, with a
  /// parent, moves it under the parent keeping its local placement. None when the template cannot
  /// be built.
  engine::GameObject* GetObject(engine::Transform* parent = nullptr, bool* instantiated = nullptr);
  /// Hides the entry under the pool's container and marks it free.
  void ReturnObjectToPool(PoolObject* poolObject);
  void ReturnAllObjectsToPool();
  /// Removes the marker of every entry (the scene objects stay, unmarked) and empties the list.
  void DestroyAllObjects();

  /// A new inactive object of that name under containerParent, keeping its world placement.
  static engine::Transform* CreatePoolContainer(engine::Transform* containerParent, const std::string& name);
  /// Gives a scene object back through its marker; an object without one is warned about and left.
  static void ReturnObjectToPool(engine::GameObject* object);
  /// The same for each direct child, from the last to the first.
  static void ReturnChildObjectsToPool(engine::GameObject* object);

 private:
  PoolObject* MakeObject();
  void Show(PoolObject& poolObject) const;
  void Hide(PoolObject& poolObject) const;

  std::shared_ptr<const engine::Template> template_;
  std::vector<engine::Ref<PoolObject>> poolObjects;
  engine::Ref<engine::Transform> parent;
  PoolBehaviour poolBehaviour;
};
