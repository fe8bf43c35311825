/*
 * Builds scene objects from a template and moves them between free and taken. The PoolObject
 * component on each object is the link: the pool lists the markers, and each marker points back to
 * its pool, so the static return functions find the owner from the scene object alone. Every path
 * into the free state, for new objects too, runs through ReturnObjectToPool and Hide, and every
 * path out runs through GetObject and Show.
 */
#include "framework/core/object_pool.h"


#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas_group.h"

ObjectPool::ObjectPool(std::shared_ptr<const engine::Template> templ, int initialSize, engine::Transform* parent,
                       PoolBehaviour poolBehaviour)
    : template_(std::move(templ)), parent(parent), poolBehaviour(poolBehaviour) {
  // A failed build does not stop the loop, so the pool can start with fewer than initialSize
  // objects.
  for (int i = 0; i < initialSize; ++i) MakeObject();
}

ObjectPool::~ObjectPool() {
  // Markers hold a plain pointer to the pool. Clearing it makes a later static return end in the
  // warning instead of calling into a destroyed pool.
  for (const engine::Ref<PoolObject>& marker : poolObjects) {
    if (marker) marker->pool = nullptr;
  }
}

PoolObject* ObjectPool::MakeObject() {
  if (!template_) return nullptr;
  engine::Result<engine::GameObject*> made = engine::Instantiate(*template_);
  if (!made.Ok()) {
    engine::Log::Error("ObjectPool: " + made.ErrorText());
    return nullptr;
  }
  PoolObject* marker = (*made)->AddComponent<PoolObject>();
  marker->pool = this;
  if (poolBehaviour == PoolBehaviour::CanvasGroup) {
    // A canvas group that came with the template is used before one is added. The pointer is kept
    // on the marker, so Show and Hide need no component lookup.
    marker->canvasGroup = (*made)->GetComponent<engine::CanvasGroup>();
    if (marker->canvasGroup == nullptr) marker->canvasGroup = (*made)->AddComponent<engine::CanvasGroup>();
  }
  poolObjects.emplace_back(marker);
  ReturnObjectToPool(marker);
  return marker;
}

engine::GameObject* ObjectPool::GetObject(engine::Transform* newParent, bool* instantiated) {
  if (instantiated != nullptr) *instantiated = false;
  // Objects destroyed with a scene while they were taken are forgotten.
  std::erase_if(poolObjects, [](const engine::Ref<PoolObject>& marker) { return !marker; });
  // The scan takes the oldest free entry. It can dereference each marker unchecked only because
  // the dead ones were erased just above.
  PoolObject* taken = nullptr;
  for (const engine::Ref<PoolObject>& marker : poolObjects) {
    if (marker->isInPool) {
      taken = marker.Get();
      break;
    }
  }
  if (taken == nullptr) {
    taken = MakeObject();
    if (taken == nullptr) return nullptr;
    if (instantiated != nullptr) *instantiated = true;
  }
  Show(*taken);
  taken->isInPool = false;
  // Without a new parent the object stays where its return left it, under the pool's container if
  // there is one.
  if (newParent != nullptr) taken->transform()->SetParent(newParent, false);
  return taken->gameObject();
}

void ObjectPool::ReturnObjectToPool(PoolObject* poolObject) {
  if (poolObject == nullptr) return;
  // When the container is gone the object keeps its current parent but is still hidden and marked
  // free.
  if (engine::Transform* container = parent.Get()) poolObject->transform()->SetParent(container, false);
  Hide(*poolObject);
  poolObject->isInPool = true;
}

// Entries already free are included; returning them again only repeats the same settings.
void ObjectPool::ReturnAllObjectsToPool() {
  for (const engine::Ref<PoolObject>& marker : poolObjects) {
    if (marker) ReturnObjectToPool(marker.Get());
  }
}

void ObjectPool::DestroyAllObjects() {
  for (const engine::Ref<PoolObject>& marker : poolObjects) {
    if (!marker) continue;
    // The link is cut before the marker is destroyed, so a marker still reachable can no longer
    // lead back to this pool.
    marker->pool = nullptr;
    engine::GameObject::Destroy(marker.Get());
  }
  poolObjects.clear();
}

void ObjectPool::Show(PoolObject& poolObject) const {
  if (poolBehaviour == PoolBehaviour::GameObject) {
    poolObject.gameObject()->SetActive(true);
  } else if (engine::CanvasGroup* group = poolObject.canvasGroup) {
    group->SetAlpha(1);
    group->SetInteractable(true);
    group->SetBlocksRaycasts(true);
  }
}

// Stopping the coroutines matters for early returns: if an object taken for 5 seconds comes back
// after 2 and is taken again at 3, the old timer would otherwise return it at 5, in the middle of
// its new use.
void ObjectPool::Hide(PoolObject& poolObject) const {
  // A timed return still pending belongs to the object's previous use.
  poolObject.StopAllCoroutines();
  if (poolBehaviour == PoolBehaviour::GameObject) {
    poolObject.gameObject()->SetActive(false);
  } else if (engine::CanvasGroup* group = poolObject.canvasGroup) {
    group->SetAlpha(0);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
  }
}

engine::Transform* ObjectPool::CreatePoolContainer(engine::Transform* containerParent, const std::string& name) {
  engine::GameObject* container = engine::GameObject::Create(name);
  container->transform()->SetParent(containerParent, true);
  container->SetActive(false);
  return container->transform();
}

void ObjectPool::ReturnObjectToPool(engine::GameObject* object) {
  if (object == nullptr) return;
  PoolObject* marker = object->GetComponent<PoolObject>();
  if (marker == nullptr || marker->pool == nullptr) {
    engine::Log::Warning("ObjectPool: " + object->name() + " belongs to no pool");
    return;
  }
  marker->pool->ReturnObjectToPool(marker);
}

void ObjectPool::ReturnChildObjectsToPool(engine::GameObject* object) {
  if (object == nullptr) return;
  // A copy, because returning a child can move it under another parent and so change the live list
  // during the loop.
  const std::vector<engine::Transform*> children = object->transform()->children();
  for (auto child = children.rbegin(); child != children.rend(); ++child) ReturnObjectToPool((*child)->gameObject());
}
