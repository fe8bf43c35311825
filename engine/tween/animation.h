#pragma once
// Plays named clips on its object, one at a time, on game time. Templates give the clips as
//   {"type": "Animation", "clips": [clip, ...]}   (clip format in animation_clip.h)
// A clip that does not loop holds its last pose and stops; the colour track drives the object's
// first component of a type registered with ColorTargets. A clip's events go, in time order, to every
// IAnimationEventReceiver on the object as the clip passes them, once per pass of a looping clip.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/tween/animation_clip.h"

namespace engine {

/// A component that takes the events of clips played on its object.
class IAnimationEventReceiver {
 public:
  virtual ~IAnimationEventReceiver() = default;
  virtual void OnAnimationEvent(std::string_view function, const std::string& data) = 0;
};

class Animation : public Behaviour {
 public:
  std::vector<AnimationClip> clips;

  /// Starts the named clip from its beginning, showing its first pose at once; false when there is no such clip.
  bool Play(std::string_view name);
  /// Stops where the clip stands.
  void Stop();
  bool isPlaying() const { return !playing_.empty(); }
  bool IsPlaying(std::string_view name) const { return !playing_.empty() && playing_ == name; }
  /// Adds a clip, replacing one of the same name.
  void AddClip(AnimationClip clip);
  const AnimationClip* GetClip(std::string_view name) const;

  void Update() override;

 private:
  void Sample(const AnimationClip& clip, float time);
  /// Sends the clip's events in (from, to]; a wrapped loop sends those after `from` to the end, then
  /// those from 0 to `to`. A negative `from` takes in the events at 0.
  void FireEvents(const AnimationClip& clip, float from, float to, bool wrapped = false);

  std::string playing_;
  float time_ = 0;
};

}  // namespace engine
