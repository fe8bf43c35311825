#pragma once
// Components live on a game object; behaviours are components with lifecycle callbacks.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Transform;
class World;

class Component : public Object {
 public:
  ~Component() override = default;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  /// The registered type name, or "" for types that were never registered.
  std::string_view TypeName() const;

  template <class T>
  T* GetComponent() const;

 private:
  friend class GameObject;
  friend class World;
  GameObject* gameObject_ = nullptr;
  std::string_view typeName_;
};

/// Which callbacks a behaviour type overrides, so the frame loop only calls those.
enum UpdateMask : unsigned { kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4 };

class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Lifecycle, in the order the engine calls them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  /// Runs the routine at once up to its first wait; it stops with this behaviour's object.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(const RoutineHandle& handle);
  void StopAllCoroutines();

  /// Calls `action` after `delay` seconds of game time.
  void Invoke(std::function<void()> action, float delay, std::string key = {});
  /// Calls `action` after `delay` seconds and then every `rate` seconds; rate <= 0 calls it once.
  void InvokeRepeating(std::function<void()> action, float delay, float rate, std::string key = {});
  /// Cancels every pending invoke of this behaviour, or only those with `key`.
  void CancelInvoke();
  void CancelInvoke(std::string_view key);
  bool IsInvoking() const;

 private:
  friend class GameObject;
  friend class World;
  struct PendingInvoke {
    std::string key;
    RoutineHandle routine;
  };
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool destroyCalled_ = false;
  unsigned updateMask_ = 0;
  std::vector<PendingInvoke> invokes_;
};

}  // namespace engine
