#pragma once
// Tweens: values animated over time, stepped once a frame after Update. Handles are cheap to copy and
// safe to keep: a tween that has ended reads as inactive and ignores further calls.
//
//   TweenScale(frame, 1.1f, 0.2f).SetEase(Ease::OutBack).OnComplete([] { ... });
//   NewSequence().Append(TweenScale(frame, 1.1f, 0.2f)).Append(TweenScale(frame, 1.f, 0.05f))
//       .SetEase(Ease::OutQuad).SetDelay(0.5f);
//
// A tween ends without completing when an object it animates is destroyed. Tweens start from the
// value their target holds when their delay is over, so parts of a sequence chain naturally. The
// default ease is OutQuad for tweens and Linear for sequences; parts keep their own ease under the
// sequence's. With a back ease over a whole sequence the overshoot is clipped at the ends.
#include <functional>
#include <memory>

#include "engine/tween/ease.h"
#include "engine/tween/tween_core.h"
#include "engine/tween/tween_manager.h"

namespace engine {

/// What every tween handle can do; empty handles do nothing.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

  /// Waiting for its delay or running.
  bool IsActive() const { return core_ && !core_->finished(); }
  bool IsComplete() const { return core_ && core_->phase() == detail::TweenCore::Phase::Complete; }
  /// Ends the tween: at its end values with its completion callbacks, or where it stands without them.
  /// Parts of a sequence are ended through their sequence.
  void Kill(bool complete = false) const;
  /// Seconds from the end of the delay to the end.
  float Duration() const { return core_ ? static_cast<float>(core_->Length()) : 0.f; }
  const std::shared_ptr<detail::TweenCore>& core() const { return core_; }

 protected:
  std::shared_ptr<detail::TweenCore> core_;
};

/// Options shared by tweens and sequences, each returning the handle for chaining.
template <class Self>
class TweenOptions : public TweenHandle {
 public:
  using TweenHandle::TweenHandle;

  Self SetEase(Ease ease) {
    if (core_) core_->ease = ease;
    return self();
  }
  /// Seconds to wait before starting; only before it has started.
  Self SetDelay(float seconds) {
    if (core_ && core_->phase() == detail::TweenCore::Phase::Waiting) core_->delay = seconds > 0 ? seconds : 0;
    return self();
  }
  /// Multiplies the time the tween sees; 0 freezes it. Negative values are taken as 0.
  Self SetTimeScale(float scale) {
    if (core_) core_->timeScale = scale > 0 ? scale : 0;
    return self();
  }
  /// True runs on real time, unaffected by the game's time scale.
  Self SetUpdate(bool unscaledTime) {
    if (core_) core_->unscaledTime = unscaledTime;
    return self();
  }
  /// Runs when the tween reaches its end (also through Kill(true)); not when it is stopped.
  Self OnComplete(std::function<void()> action) {
    if (core_ && !core_->finished()) core_->onComplete = std::move(action);
    return self();
  }
  /// Ties the tween to an object: it ends with the object, and KillTweens(object) ends it.
  Self SetTarget(const Object* target) {
    if (core_ && !core_->finished()) core_->AddTarget(target);
    return self();
  }

 private:
  Self self() const { return Self(core_); }
};

/// A handle to one tween (see the file's head).
class Tween final : public TweenOptions<Tween> {
 public:
  using TweenOptions::TweenOptions;
};

/// Parts on one timeline. Parts are added before the sequence starts (in the frame it was made).
class Sequence final : public TweenOptions<Sequence> {
 public:
  using TweenOptions::TweenOptions;

  /// Places a tween (or sequence) at the current end.
  Sequence Append(const TweenHandle& part);
  /// Lengthens the sequence by a pause.
  Sequence AppendInterval(float seconds);
  /// Calls `action` when the timeline reaches the current end.
  Sequence AppendCallback(std::function<void()> action);
  /// Places a tween at the start of the part added last, so both run together.
  Sequence Join(const TweenHandle& part);
  /// Places a tween at `seconds` from the start.
  Sequence Insert(float seconds, const TweenHandle& part);
  Sequence InsertCallback(float seconds, std::function<void()> action);

 private:
  detail::SequenceCore* sequence() const { return static_cast<detail::SequenceCore*>(core_.get()); }
  Sequence Place(double seconds, const TweenHandle& part);
  Sequence PlaceCallback(double seconds, std::function<void()> action);
};

/// A new, empty sequence; it starts with the next frame.
Sequence NewSequence();

/// A tween of any value through a getter and a setter: float, glm::vec2, glm::vec3, glm::quat, Color.
/// The getter is read once, when the tween starts. Tie it to its owner with SetTarget.
template <class V>
Tween TweenValue(std::function<V()> get, std::function<void(V)> set, V to, float duration);

/// Starts a tween core in the running engine's manager; without an engine the handle is inert.
Tween StartTween(std::shared_ptr<detail::TweenCore> core);

template <class V>
Tween TweenValue(std::function<V()> get, std::function<void(V)> set, V to, float duration) {
  if (!get || !set) return {};
  return StartTween(std::make_shared<detail::ValueTween<V>>(std::move(get), std::move(set), to, duration));
}

}  // namespace engine
