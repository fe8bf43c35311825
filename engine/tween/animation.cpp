/*
 * Each Update advances the clock, writes the clip's pose to the object through Sample, then sends
 * the events passed since the last frame through FireEvents. The pose goes first, so receivers see
 * the object as it stands at the new time. The running clip is kept by name and looked up again in
 * each Update, so the clip list may change between frames; an empty name means nothing plays.
 */
#include "engine/tween/animation.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/tween/color_targets.h"

namespace engine {

bool Animation::Play(std::string_view name) {
  const AnimationClip* clip = GetClip(name);
  // An unknown name leaves the clip that is playing now undisturbed.
  if (!clip) return false;
  playing_ = clip->name;
  time_ = 0;
  Sample(*clip, 0);
  // The range leaves out its start, so starting from 0 would skip events at time 0; -1 lets them
  // through.
  FireEvents(*clip, -1, 0);
  return true;
}

void Animation::Stop() { playing_.clear(); }

// Replacing the clip that is playing does not restart it: the next Update finds the new one by
// name and goes on from the same time. Adding may move the list, so pointers from GetClip must not
// be kept across this call.
void Animation::AddClip(AnimationClip clip) {
  for (AnimationClip& existing : clips) {
    if (existing.name == clip.name) {
      existing = std::move(clip);
      return;
    }
  }
  clips.push_back(std::move(clip));
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
  for (const AnimationClip& clip : clips) {
    if (clip.name == name) return &clip;
  }
  return nullptr;
}

void Animation::Update() {
  if (playing_.empty()) return;
  const AnimationClip* clip = GetClip(playing_);
  // The playing clip was taken out of the list or renamed.
  if (!clip) {
    Stop();
    return;
  }
  const float from = time_;
  time_ += Time::deltaTime();
  const float length = clip->length();
  // A looping clip of length 0 has nothing to repeat and would make fmod divide by zero, so it
  // takes the next branch: one pose, then stop.
  if (clip->loop && length > 0) {
    // With length 2, a step from 1.9 to 2.2 wraps to 0.2, and FireEvents sends the events after
    // 1.9 and then those up to 0.2.
    const bool wrapped = time_ >= length;
    time_ = std::fmod(time_, length);
    Sample(*clip, time_);
    FireEvents(*clip, from, time_, wrapped);
  } else if (time_ >= length) {
    // Sampled at the exact end, not at the overshot time. Stop must come before the events: a
    // receiver may call Play from the last event, and stopping afterwards would cancel the clip it
    // just started.
    Sample(*clip, length);
    Stop();
    FireEvents(*clip, from, length);
  } else {
    Sample(*clip, time_);
    FireEvents(*clip, from, time_);
  }
}

// Events are collected in list order, which is time order for clips read from a template, as their
// codec sorts them.
void Animation::FireEvents(const AnimationClip& clip, float from, float to, bool wrapped) {
  std::vector<AnimationEvent> due;
  for (const AnimationEvent& event : clip.events) {
    if (event.time > from && (wrapped || event.time <= to)) due.push_back(event);
  }
  if (wrapped) {
    for (const AnimationEvent& event : clip.events) {
      if (event.time <= to) due.push_back(event);
    }
  }
  if (due.empty()) return;
  // Copies: a receiver may play another clip, add clips or destroy the object.
  const std::string playing = playing_;
  for (const AnimationEvent& event : due) {
    for (IAnimationEventReceiver* receiver : gameObject()->GetComponents<IAnimationEventReceiver>()) {
      receiver->OnAnimationEvent(event.function, event.data);
    }
    // Tested after all receivers had this event, so a switch drops just the later ones.
    if (playing_ != playing) return;  // the receiver switched or stopped the clip
  }
}

// Starts from the object's current values, overwrites the channels that have a track and writes
// back just the groups touched. A clip with only "position.x" thus keeps y and z, and leaves
// rotation and scale alone.
void Animation::Sample(const AnimationClip& clip, float time) {
  Transform* t = transform();
  glm::vec3 position = t->localPosition();
  glm::vec3 rotation = t->localEulerAngles();
  glm::vec3 scale = t->localScale();
  std::optional<ColorAccess> colour;
  Color tint;
  bool moved = false, turned = false, scaled = false, lookedForColour = false;
  for (const AnimationTrack& track : clip.tracks) {
    const float value = track.curve.Evaluate(time);
    const int channel = static_cast<int>(track.channel);
    // The comparisons rely on the order of AnimatedChannel, and subtracting a group's first member
    // gives the axis: RotationY is 4, less RotationX at 3, so index 1.
    if (track.channel <= AnimatedChannel::PositionZ) {
      position[channel] = value;
      moved = true;
    } else if (track.channel <= AnimatedChannel::RotationZ) {
      rotation[channel - static_cast<int>(AnimatedChannel::RotationX)] = value;
      turned = true;
    } else if (track.channel <= AnimatedChannel::ScaleZ) {
      scale[channel - static_cast<int>(AnimatedChannel::ScaleX)] = value;
      scaled = true;
    } else {
      // The search runs at most once per pose, and only for a clip with a colour track; the flag
      // also remembers a search that found nothing.
      if (!lookedForColour) {
        lookedForColour = true;
        colour = ColorTargets::Find(*gameObject());
        if (colour) tint = colour->get();
      }
      if (!colour) continue;
      float* channels[] = {&tint.r, &tint.g, &tint.b, &tint.a};
      *channels[channel - static_cast<int>(AnimatedChannel::ColorR)] = value;
    }
  }
  if (moved) t->SetLocalPosition(position);
  if (turned) t->SetLocalEulerAngles(rotation);
  if (scaled) t->SetLocalScale(scale);
  if (colour) colour->set(tint);
}

}  // namespace engine
