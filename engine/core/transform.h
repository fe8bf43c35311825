#pragma once
// Position, rotation and scale in a parent-child hierarchy. Children keep their sibling order, which
// decides draw and raycast order for UI.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class Transform : public Component {
 public:
  ~Transform() override;

  Transform* parent() const { return parent_; }
  /// Re-parents; with keepWorld the world position, rotation and scale stay as they are.
  /// Refuses (returns false) a parent inside this transform's own subtree.
  bool SetParent(Transform* parent, bool keepWorld = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  /// Finds a descendant by a path of names such as "A/B", inactive objects included.
  Transform* Find(std::string_view path) const;
  Transform* root();
  bool IsChildOf(const Transform* ancestor) const;

  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  glm::vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(const glm::vec3& p);
  glm::quat localRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& q);
  glm::vec3 localScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& s);
  /// Euler angles in degrees, read back in [0, 360); applied z first, then x, then y.
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 position() const;
  void SetPosition(const glm::vec3& p);
  glm::quat rotation() const;
  void SetRotation(const glm::quat& q);
  glm::vec3 eulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  /// Turns by `degrees` about the world axis through the world point: position and rotation both.
  void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
  /// World scale, ignoring any skew from rotated non-uniform parents.
  glm::vec3 lossyScale() const;

  const glm::mat4& localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const;
  glm::vec3 up() const { return TransformDirection({0, 1, 0}); }
  glm::vec3 right() const { return TransformDirection({1, 0, 0}); }

  /// Increments whenever this transform's world matrix may have changed.
  unsigned version() const;

  static glm::quat EulerToQuat(const glm::vec3& degrees);
  static glm::vec3 QuatToEuler(const glm::quat& q);

 protected:
  /// Called after the local values or the parent changed; rect transforms re-layout here.
  virtual void OnTransformChanged() {}
  virtual void OnParentChanged() {}

 private:
  friend class GameObject;
  friend class World;
  void MarkDirty();
  void DetachFromParent();

  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0};
  glm::quat localRotation_{1, 0, 0, 0};
  glm::vec3 localScale_{1};
  mutable glm::mat4 world_{1};
  mutable bool dirty_ = true;
  mutable unsigned version_ = 0;
};

}  // namespace engine
