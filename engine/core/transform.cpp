/*
 * Keeps a tree of transforms in which the local position, rotation and scale are stored and world
 * values are worked out from them on demand. Setters taking world values convert them to local
 * ones and end in the local setters, which call MarkDirty and then OnTransformChanged. MarkDirty
 * flags the whole subtree, and localToWorldMatrix rebuilds a flagged matrix when it is next read.
 * The links between transforms do not own anything; parent_ and the parent's children_ must change
 * together.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/game_object.h"

namespace engine {
namespace {

// Brings an angle into [0, 360). fmod keeps the sign of its input, so -90 stays -90 and then
// becomes 270, while 450 becomes 90.
float Wrap360(float degrees) {
  float wrapped = std::fmod(degrees, 360.f);
  if (wrapped < 0) wrapped += 360.f;
  // fmod can land on 360 after rounding a tiny negative value.
  return wrapped >= 360.f ? 0.f : wrapped;
}

}  // namespace

Transform::~Transform() = default;

glm::quat Transform::EulerToQuat(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;
}

// Reads the angles from the matrix of y * x * z: row 1, column 2 is -sin x, and the pairs given to
// atan2 share a factor cos x that cancels. x comes from asin, within 90 degrees of zero, so an
// equal turn may come back in other numbers: (100, 0, 0) reads as (80, 180, 180).
glm::vec3 Transform::QuatToEuler(const glm::quat& q) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  auto at = [&](int row, int col) { return m[col][row]; };  // glm is column-major
  // Rounding can push the entry just past 1, where asin would give NaN.
  const float sx = std::clamp(-at(1, 2), -1.f, 1.f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(at(0, 2), at(2, 2));
    z = std::atan2(at(1, 0), at(1, 1));
  } else {
    // With x at 90 or -90 degrees, y and z turn about the same axis and cannot be told apart. z is
    // set to 0 and y takes the combined turn: (90, 50, 20) reads back as (90, 30, 0).
    y = std::atan2(-at(2, 0), at(0, 0));
    z = 0;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

bool Transform::SetParent(Transform* parent, bool keepWorld) {
  if (parent == parent_) return true;
  // A parent from the own subtree would close a loop, and the walks up and down the tree would not
  // end.
  if (parent && (parent == this || parent->IsChildOf(this))) return false;
  // World values must be read before the parent changes, because the getters go through parent_.
  const glm::vec3 worldPos = position();
  const glm::quat worldRot = rotation();
  const glm::vec3 worldScale = lossyScale();
  DetachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorld) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1);
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.f : a / b; };
    // Divides per axis: world scale 2 under a parent scale of 4 gives local 0.5. An axis the
    // parent scales to 0 gets 0 instead of infinity.
    localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                   safeDiv(worldScale.z, parentScale.z)};
  }
  // Needed without keepWorld too: the local values stay, but the new parent moves the world
  // matrix.
  MarkDirty();
  if (gameObject()) gameObject()->OnHierarchyChanged();
  OnParentChanged();
  OnTransformChanged();
  return true;
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

// Takes one name per round and goes down into the first child that has it, without trying later
// children of the same name. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const Transform* next = nullptr;
    for (Transform* child : current->children_) {
      if (child->gameObject() && child->gameObject()->name() == name) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
  }
  return const_cast<Transform*>(current);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == ancestor) return true;
  }
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  // The index counts positions after the removal: moving A to 2 in [A, B, C] leaves [B, C] and
  // gives [B, C, A]. Clamping lets SetAsLastSibling pass the full child count.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
  OnTransformChanged();
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(parent_->childCount());
}

void Transform::SetLocalPosition(const glm::vec3& p) {
  localPosition_ = p;
  MarkDirty();
  OnTransformChanged();
}

void Transform::SetLocalRotation(const glm::quat& q) {
  localRotation_ = glm::normalize(q);
  MarkDirty();
  OnTransformChanged();
}

void Transform::SetLocalScale(const glm::vec3& s) {
  localScale_ = s;
  MarkDirty();
  OnTransformChanged();
}

glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }

void Transform::SetPosition(const glm::vec3& p) {
  SetLocalPosition(parent_ ? glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(p, 1)) : p);
}

glm::quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

// World rotation is parent * local, so the local one is the parent's inverse times the world one.
void Transform::SetRotation(const glm::quat& q) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
  // A zero axis has no direction and cannot be normalized, so the call does nothing.
  if (glm::length(axis) == 0) return;
  const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  SetPosition(point + turn * (position() - point));
  SetRotation(turn * rotation());
}

glm::vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

// Scale applies first, then rotation, then translation, then the parent's matrix. The call on the
// parent refreshes flagged ancestors on the way. A clean flag can be relied on only because every
// change above also flags this transform.
const glm::mat4& Transform::localToWorldMatrix() const {
  if (dirty_) {
    glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1), localScale_);
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    dirty_ = false;
  }
  return world_;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return rotation() * local; }

unsigned Transform::version() const {
  localToWorldMatrix();
  return version_;
}

// Goes through all descendants, even those already flagged, so that their versions move as well.
// One SetParent with keepWorld raises the version three times, so compare versions for a
// difference, not for a count.
void Transform::MarkDirty() {
  dirty_ = true;
  ++version_;
  for (Transform* child : children_) child->MarkDirty();
}

}  // namespace engine
