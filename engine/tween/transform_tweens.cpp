/*
 * Turns transform accessors into tweens by passing pointers to the getter and setter down to a few
 * shared helpers. Whole vectors and quaternions go through Animate, while single axes read, change
 * and write back the full vector. Every path ties the tween to its transform, which is what makes
 * the captured raw pointer usable for as long as the tween steps.
 */
#include "engine/tween/transform_tweens.h"

#include "engine/core/transform.h"

namespace engine {
namespace {

using Vec3Get = glm::vec3 (Transform::*)() const;
using Vec3Set = void (Transform::*)(const glm::vec3&);
using QuatGet = glm::quat (Transform::*)() const;
using QuatSet = void (Transform::*)(const glm::quat&);

// The raw pointer is safe: the tween ends, unstepped, once the transform's token reads empty.
template <class V, class Get, class Set>
Tween Animate(Transform* t, Get get, Set set, V to, float duration) {
  if (!t) return {};
  // The getter runs at the tween's start, not here, so a delayed or sequenced tween begins from
  // the value the transform holds by then.
  return TweenValue<V>([t, get] { return (t->*get)(); }, [t, set](V v) { (t->*set)(v); }, to, duration).SetTarget(t);
}

// Writes all three components at each step, so if a single-axis tween runs on the same property,
// whichever steps last decides that axis.
Tween Vector(Transform* t, Vec3Get get, Vec3Set set, const glm::vec3& to, float duration) {
  return Animate<glm::vec3>(t, get, set, to, duration);
}

/// One axis only; the others keep whatever they hold at each step.
Tween Axis(Transform* t, Vec3Get get, Vec3Set set, int axis, float to, float duration) {
  if (!t) return {};
  return TweenValue<float>([t, get, axis] { return (t->*get)()[axis]; },
                           [t, get, set, axis](float v) {
                             // With the vector at (1, 5, 0), axis 0 and v = 2, this writes (2, 5,
                             // 0); an axis 1 tween can run alongside because neither restores an
                             // old value for the other.
                             glm::vec3 value = (t->*get)();
                             value[axis] = v;
                             (t->*set)(value);
                           },
                           to, duration)
      .SetTarget(t);
}

Tween Rotation(Transform* t, QuatGet get, QuatSet set, Vec3Get getEuler, Vec3Set setEuler, const glm::vec3& degrees,
               float duration, RotateMode mode) {
  // A quaternion cannot count full turns: 720 degrees is the same orientation as 0. Interpolating
  // the angles themselves keeps the turns, so from 0 to 720 the eased halfway point is 360.
  if (mode == RotateMode::FastBeyond360) return Vector(t, getEuler, setEuler, degrees, duration);
  return Animate<glm::quat>(t, get, set, Transform::EulerToQuat(degrees), duration);
}

}  // namespace

Tween TweenMove(Transform* t, const glm::vec3& to, float d) { return Vector(t, &Transform::position, &Transform::SetPosition, to, d); }
Tween TweenMoveX(Transform* t, float to, float d) { return Axis(t, &Transform::position, &Transform::SetPosition, 0, to, d); }
Tween TweenMoveY(Transform* t, float to, float d) { return Axis(t, &Transform::position, &Transform::SetPosition, 1, to, d); }
Tween TweenMoveZ(Transform* t, float to, float d) { return Axis(t, &Transform::position, &Transform::SetPosition, 2, to, d); }

Tween TweenLocalMove(Transform* t, const glm::vec3& to, float d) {
  return Vector(t, &Transform::localPosition, &Transform::SetLocalPosition, to, d);
}
Tween TweenLocalMoveX(Transform* t, float to, float d) {
  return Axis(t, &Transform::localPosition, &Transform::SetLocalPosition, 0, to, d);
}
Tween TweenLocalMoveY(Transform* t, float to, float d) {
  return Axis(t, &Transform::localPosition, &Transform::SetLocalPosition, 1, to, d);
}
Tween TweenLocalMoveZ(Transform* t, float to, float d) {
  return Axis(t, &Transform::localPosition, &Transform::SetLocalPosition, 2, to, d);
}

Tween TweenScale(Transform* t, const glm::vec3& to, float d) {
  return Vector(t, &Transform::localScale, &Transform::SetLocalScale, to, d);
}
// glm::vec3(to) fills all three components, so 1.1 scales to (1.1, 1.1, 1.1).
Tween TweenScale(Transform* t, float to, float d) { return TweenScale(t, glm::vec3(to), d); }

// Both accessor pairs are handed over because the mode decides inside Rotation which pair drives
// the tween.
Tween TweenRotate(Transform* t, const glm::vec3& degrees, float d, RotateMode mode) {
  return Rotation(t, &Transform::rotation, &Transform::SetRotation, &Transform::eulerAngles, &Transform::SetEulerAngles,
                  degrees, d, mode);
}
Tween TweenLocalRotate(Transform* t, const glm::vec3& degrees, float d, RotateMode mode) {
  return Rotation(t, &Transform::localRotation, &Transform::SetLocalRotation, &Transform::localEulerAngles,
                  &Transform::SetLocalEulerAngles, degrees, d, mode);
}

}  // namespace engine
