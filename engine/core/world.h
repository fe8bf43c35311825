#pragma once
// Owns every game object of a running engine and calls their behaviours phase by phase.
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/routine_scheduler.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Object;
class Transform;

class World {
 public:
  /// Scene id of objects kept across scene loads.
  static constexpr int kKeptScene = -1;

  World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  /// Destroys every object, calling OnDisable and OnDestroy.
  ~World();

  /// The world of the running engine; there is exactly one at a time.
  static World& Current();
  static bool Exists();

  GameObject* CreateObject(std::string_view name, Transform* parent);
  void RequestDestroy(Object* object);
  /// Destroys everything marked so far, and whatever their OnDestroy marks in turn.
  void FlushDestroyed();
  /// Marks every root object of a scene for destruction.
  void DestroyScene(int scene);

  int activeScene() const { return activeScene_; }
  void SetActiveScene(int scene) { activeScene_ = scene; }
  std::vector<GameObject*> RootObjects() const;
  size_t ObjectCount() const { return objects_.size(); }
  RoutineScheduler& routines() { return routines_; }

  // Frame phases.
  void RunPendingStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void BroadcastApplicationPause(bool paused);
  void BroadcastApplicationQuit();

  /// While held, new components wait for EndDeferredAwake before Awake/OnEnable (templates fill fields).
  void BeginDeferredAwake();
  void EndDeferredAwake();
  /// Removes an object built under deferred awake, without callbacks (a template that failed).
  void DiscardUnawakened(GameObject* object);

 private:
  friend class GameObject;
  friend class Behaviour;
  void OnBehaviourAttached(Behaviour* behaviour);
  void ActivateBehaviour(Behaviour* behaviour);
  void DeactivateBehaviour(Behaviour* behaviour);
  void QueueStart(Behaviour* behaviour);
  void DestroyNow(GameObject* object);
  void DestroyComponentNow(Component* component);
  template <class Fn>
  void RunPhase(unsigned mask, Fn&& call);

  std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> objects_;
  std::vector<Behaviour*> pendingStart_;
  std::vector<Behaviour*> updating_;  // started behaviours with some per-frame callback
  std::vector<Object*> pendingDestroy_;
  std::vector<Behaviour*> deferredAwake_;
  int deferDepth_ = 0;
  int activeScene_ = 0;
  bool updatingDirty_ = false;
  RoutineScheduler routines_;
};

}  // namespace engine
