#pragma once
// Inside a tween: the state that its handles, the tween manager and enclosing sequences share.
// Game code works with the handles of tween.h; this header is for the tween module itself.
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/ref.h"
#include "engine/tween/ease.h"

namespace engine::detail {

class TweenCore {
 public:
  enum class Phase { Waiting, Running, Complete, Killed };

  TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;
  virtual ~TweenCore() = default;

  Ease ease = Ease::OutQuad;
  double delay = 0;
  double timeScale = 1;
  bool unscaledTime = false;
  std::function<void()> onComplete;
  /// Objects whose destruction ends the tween (a sequence also lists those of its parts).
  std::vector<std::shared_ptr<ObjectToken>> targets;
  /// Driven by the sequence that holds it rather than by the manager.
  bool nested = false;
  /// The frame it was made in; its first step comes with the next frame.
  int createdFrame = 0;

  Phase phase() const { return phase_; }
  bool finished() const { return phase_ == Phase::Complete || phase_ == Phase::Killed; }
  bool TargetsAlive() const;
  bool HasTarget(const Object* target) const;
  void AddTarget(const Object* target);

  /// Seconds from the end of the delay to the end.
  virtual double Length() const = 0;
  /// Seconds from the start of the delay to the end.
  double Span() const { return delay + Length(); }
  double position() const { return position_; }

  /// Moves the tween's clock on by `seconds` (the delay first); completes it at the end.
  void Advance(double seconds) { Seek(position_ + seconds); }
  /// Shows the tween at `position` seconds from the start of its delay; completes it at the end.
  void Seek(double position);
  /// Ends the tween: at its end values with completions run, or where it stands without them.
  /// A tween whose target is gone is never completed, only stopped.
  void Finish(bool complete);

 protected:
  /// Reads the start values; runs once, when the delay is over.
  virtual void Startup() {}
  /// Shows the tween `seconds` after the end of its delay (0..Length()).
  virtual void Render(double seconds) = 0;
  /// Drops callbacks and parts so that nothing they captured outlives the tween.
  virtual void Release() { onComplete = nullptr; }

 private:
  double position_ = 0;
  Phase phase_ = Phase::Waiting;
};

/// Lerp for each value type a tween can animate; rotations take the shortest way round.
float TweenLerp(float from, float to, float t);
glm::vec2 TweenLerp(const glm::vec2& from, const glm::vec2& to, float t);
glm::vec3 TweenLerp(const glm::vec3& from, const glm::vec3& to, float t);
glm::quat TweenLerp(const glm::quat& from, const glm::quat& to, float t);
Color TweenLerp(const Color& from, const Color& to, float t);

/// Animates one value through a getter and a setter, from its value at the start to `to`.
template <class V>
class ValueTween final : public TweenCore {
 public:
  ValueTween(std::function<V()> get, std::function<void(V)> set, V to, double duration)
      : get_(std::move(get)), set_(std::move(set)), to_(to), duration_(duration > 0 ? duration : 0) {}

  double Length() const override { return duration_; }

 protected:
  void Startup() override { from_ = get_(); }
  void Render(double seconds) override {
    const float progress = duration_ > 0 ? static_cast<float>(seconds / duration_) : 1.f;
    set_(TweenLerp(from_, to_, ApplyEase(ease, progress)));
  }
  void Release() override {
    TweenCore::Release();
    get_ = nullptr;
    set_ = nullptr;
  }

 private:
  std::function<V()> get_;
  std::function<void(V)> set_;
  V from_{};
  V to_;
  double duration_;
};

/// Parts placed on one timeline; the sequence's ease bends the whole timeline.
class SequenceCore final : public TweenCore {
 public:
  SequenceCore() { ease = Ease::Linear; }

  double Length() const override { return length_; }
  /// Adds a part at `start` seconds; false when the part cannot join (already running or held elsewhere).
  bool Insert(double start, const std::shared_ptr<TweenCore>& part);
  void InsertCallback(double start, std::function<void()> action);
  void ExtendTo(double end);
  /// Where the last part was placed; Join places the next one there too.
  double lastStart() const { return lastStart_; }

 protected:
  void Render(double seconds) override;
  void Release() override;

 private:
  struct Entry {
    double start;
    std::shared_ptr<TweenCore> part;  // or, without a part, a callback
    std::function<void()> callback;
    bool fired = false;
  };
  void Place(Entry entry);

  std::vector<Entry> entries_;  // kept sorted by start, in insertion order within one start
  double length_ = 0;
  double lastStart_ = 0;
  double reached_ = 0;  // the timeline only moves forward
};

}  // namespace engine::detail
