/*
 * Connects the public handles to the tween cores. StartTween registers a core with the current
 * manager, and the Sequence methods turn append, join and insert into start times on the core's
 * timeline. Calls on empty handles fall through without effect.
 */
#include "engine/tween/tween.h"

#include "engine/base/log.h"

namespace engine {

void TweenHandle::Kill(bool complete) const {
  if (core_ && !core_->nested) core_->Finish(complete);
}

Tween StartTween(std::shared_ptr<detail::TweenCore> core) {
  detail::TweenManager* manager = detail::TweenManager::Current();
  if (!manager) {
    Log::Error("tweens need a running engine");
    // Finishing the core makes its handle read as inactive, so chained options such as OnComplete
    // and SetTarget are ignored.
    core->Finish(false);
    return Tween(std::move(core));
  }
  manager->Add(core);
  return Tween(std::move(core));
}

// The core is rewrapped from Tween to Sequence; it must be a SequenceCore, since sequence()
// downcasts without a check.
Sequence NewSequence() { return Sequence(StartTween(std::make_shared<detail::SequenceCore>()).core()); }

Sequence Sequence::Append(const TweenHandle& part) { return core_ ? Place(core_->Length(), part) : *this; }

Sequence Sequence::AppendInterval(float seconds) {
  if (core_ && seconds > 0) sequence()->ExtendTo(core_->Length() + seconds);
  return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> action) {
  return core_ ? PlaceCallback(core_->Length(), std::move(action)) : *this;
}

// After appending A (1 second) and B, B starts at 1 and a joined part does too; intervals and
// callbacks leave that start unchanged.
Sequence Sequence::Join(const TweenHandle& part) { return core_ ? Place(sequence()->lastStart(), part) : *this; }

Sequence Sequence::Insert(float seconds, const TweenHandle& part) { return Place(seconds, part); }

Sequence Sequence::InsertCallback(float seconds, std::function<void()> action) {
  return PlaceCallback(seconds, std::move(action));
}

Sequence Sequence::Place(double seconds, const TweenHandle& part) {
  if (core_ && part.core() && !sequence()->Insert(seconds, part.core())) {
    Log::Error("a tween that has started or belongs to a sequence cannot join another");
  }
  return *this;
}

Sequence Sequence::PlaceCallback(double seconds, std::function<void()> action) {
  if (core_) sequence()->InsertCallback(seconds, std::move(action));
  return *this;
}

}  // namespace engine
