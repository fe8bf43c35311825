#pragma once
// Plays named clips on its object, one at a time, on game time. Templates give the clips as
//   {"type": "Animation", "clips": [clip, ...]}   (clip format in animation_clip.h)
// A clip that does not loop holds its last pose and stops; the colour track drives the object's
// first component of a type registered with ColorTargets.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/tween/animation_clip.h"

namespace engine {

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

  std::string playing_;
  float time_ = 0;
};

}  // namespace engine
