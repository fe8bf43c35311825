/*
 * Builds a timeline of tweens and callbacks while the sequence waits, then plays it as
 * TweenCore::Seek calls Render. Each step eases the whole timeline and seeks the parts by their
 * own offsets. Release stops parts that are still unfinished.
 */
#include <algorithm>

#include "engine/tween/tween_core.h"

namespace engine::detail {
namespace {
constexpr double kEpsilon = 1e-6;
}  // namespace

bool SequenceCore::Insert(double start, const std::shared_ptr<TweenCore>& part) {
  if (!part || part.get() == this || phase() != Phase::Waiting) return false;
  if (part->nested || part->phase() != Phase::Waiting) return false;
  part->nested = true;
  for (const auto& token : part->targets) {
    if (token->object) AddTarget(token->object);
  }
  start = std::max(0.0, start);
  Place({start, part, nullptr});
  // Span counts the part's delay: a part with delay 0.5 and length 1 placed at 2 moves the end to
  // 3.5.
  length_ = std::max(length_, start + part->Span());
  lastStart_ = start;
  return true;
}

void SequenceCore::InsertCallback(double start, std::function<void()> action) {
  if (!action || phase() != Phase::Waiting) return;
  start = std::max(0.0, start);
  Place({start, nullptr, std::move(action)});
  length_ = std::max(length_, start);
}

void SequenceCore::ExtendTo(double end) {
  if (phase() == Phase::Waiting) length_ = std::max(length_, end);
}

void SequenceCore::Place(Entry entry) {
  // upper_bound lands after equal starts, so entries sharing a start play in insertion order.
  auto at = std::upper_bound(entries_.begin(), entries_.end(), entry.start,
                             [](double start, const Entry& e) { return start < e.start; });
  entries_.insert(at, std::move(entry));
}

void SequenceCore::Render(double seconds) {
  // The first branch also keeps an empty sequence from dividing by zero.
  double timeline = seconds >= length_ ? length_ : ApplyEase(ease, static_cast<float>(seconds / length_)) * length_;
  // An ease that dips back holds the timeline still, so finished parts need no rewinding.
  reached_ = std::max(reached_, std::clamp(timeline, 0.0, length_));
  // A part's completion may end this sequence (and clear the entries), so each step works on copies.
  for (size_t i = 0; i < entries_.size() && !finished(); ++i) {
    if (entries_[i].start > reached_ + kEpsilon) break;
    if (std::shared_ptr<TweenCore> part = entries_[i].part) {
      part->Seek(std::min(reached_ - entries_[i].start, part->Span()));
    } else if (!entries_[i].fired) {
      entries_[i].fired = true;
      std::function<void()> action = entries_[i].callback;
      action();
    }
  }
}

void SequenceCore::Release() {
  TweenCore::Release();
  // Emptying entries_ first keeps it stable while stopped parts release their captures.
  std::vector<Entry> entries = std::move(entries_);
  entries_.clear();
  for (Entry& e : entries) {
    if (e.part) e.part->Finish(false);
  }
}

}  // namespace engine::detail
