/*
 * Holds the life cycle common to single tweens and sequences: waiting, running, then complete or
 * killed. Seek drives it from a position that includes the delay, and Finish either jumps to the
 * end through Seek or stops in place.
 */
#include "engine/tween/tween_core.h"

#include <algorithm>

namespace engine::detail {
namespace {
// Frame steps are sums of float-sized deltas; a hair short of the end counts as the end.
constexpr double kEpsilon = 1e-6;
}  // namespace

bool TweenCore::TargetsAlive() const {
  return std::all_of(targets.begin(), targets.end(), [](const auto& token) { return token->object != nullptr; });
}

bool TweenCore::HasTarget(const Object* target) const {
  return target && std::any_of(targets.begin(), targets.end(), [&](const auto& token) { return token->object == target; });
}

void TweenCore::AddTarget(const Object* target) {
  if (target && !HasTarget(target)) targets.push_back(target->Token());
}

void TweenCore::Seek(double position) {
  if (finished()) return;
  position_ = position;
  if (position_ < delay - kEpsilon) return;
  if (phase_ == Phase::Waiting) {
    // Set before Startup so that the start values are read only once.
    phase_ = Phase::Running;
    Startup();
  }
  // With delay 0.5 and length 1, position 1.5 is the end, and Render gets exactly 1.
  const bool atEnd = position_ - delay >= Length() - kEpsilon;
  Render(atEnd ? Length() : std::max(0.0, position_ - delay));
  // Rendering runs setters and callbacks that may kill this tween, in which case it must not
  // complete as well.
  if (!atEnd || finished()) return;
  phase_ = Phase::Complete;
  // Taken out before Release clears it, and called last so that the callback sees a finished
  // tween.
  std::function<void()> action = std::move(onComplete);
  Release();
  if (action) action();
}

void TweenCore::Finish(bool complete) {
  if (finished()) return;
  if (complete && TargetsAlive()) {
    Seek(Span());
    return;
  }
  phase_ = Phase::Killed;
  Release();
}

float TweenLerp(float from, float to, float t) { return from + (to - from) * t; }
glm::vec2 TweenLerp(const glm::vec2& from, const glm::vec2& to, float t) { return from + (to - from) * t; }
glm::vec3 TweenLerp(const glm::vec3& from, const glm::vec3& to, float t) { return from + (to - from) * t; }
glm::quat TweenLerp(const glm::quat& from, const glm::quat& to, float t) { return glm::slerp(from, to, t); }
Color TweenLerp(const Color& from, const Color& to, float t) { return Color::Lerp(from, to, t); }

}  // namespace engine::detail
