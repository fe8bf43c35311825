#pragma once
// Tweens of a transform's position, scale and rotation. Each ends when the transform's object is
// destroyed and is found by KillTweens(transform). A null transform gives an empty handle.
#include <glm/vec3.hpp>

#include "engine/tween/tween.h"

namespace engine {

class Transform;

enum class RotateMode {
  /// The shortest way round to the end orientation.
  Fast,
  /// Angle by angle from the current Euler angles to the given ones, so 720 turns twice.
  FastBeyond360,
};

Tween TweenMove(Transform* transform, const glm::vec3& to, float duration);
Tween TweenMoveX(Transform* transform, float to, float duration);
Tween TweenMoveY(Transform* transform, float to, float duration);
Tween TweenMoveZ(Transform* transform, float to, float duration);
Tween TweenLocalMove(Transform* transform, const glm::vec3& to, float duration);
Tween TweenLocalMoveX(Transform* transform, float to, float duration);
Tween TweenLocalMoveY(Transform* transform, float to, float duration);
Tween TweenLocalMoveZ(Transform* transform, float to, float duration);
/// Local scale.
Tween TweenScale(Transform* transform, const glm::vec3& to, float duration);
Tween TweenScale(Transform* transform, float to, float duration);
/// World rotation to Euler angles in degrees.
Tween TweenRotate(Transform* transform, const glm::vec3& degrees, float duration, RotateMode mode = RotateMode::Fast);
Tween TweenLocalRotate(Transform* transform, const glm::vec3& degrees, float duration,
                       RotateMode mode = RotateMode::Fast);

}  // namespace engine
