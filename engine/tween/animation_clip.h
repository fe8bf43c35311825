#pragma once
// A named animation clip: curves over time for a transform's local position, rotation (Euler
// degrees) and scale, channel by channel, and for the object's colour. A template writes it as
//   {"name": "ChestOpen", "loop": false,
//    "curves": {"scale.x": [keys], "scale.y": [keys], "rotation.z": [keys], "color.a": [keys]},
//    "events": [{"time": 0.4, "function": "OnEvent", "data": "lid_open"}]}
// with the channels position.x/y/z, rotation.x/y/z, scale.x/y/z and color.r/g/b/a; a channel
// without a curve is left as it is. Events call a function by name on the object's components
// (see IAnimationEventReceiver) when the clip's time reaches them.
#include <string>
#include <vector>

#include "engine/tween/animation_curve.h"

namespace engine {

/// The value one track of a clip drives.
enum class AnimatedChannel {
  PositionX, PositionY, PositionZ,
  RotationX, RotationY, RotationZ,
  ScaleX, ScaleY, ScaleZ,
  ColorR, ColorG, ColorB, ColorA,
};

/// One channel's curve over the clip's time.
struct AnimationTrack {
  AnimatedChannel channel;
  AnimationCurve curve;
};

/// A call, by function name and with its text, to the object's event receivers at a time of the clip.
struct AnimationEvent {
  float time = 0;
  std::string function;
  std::string data;
};

struct AnimationClip {
  std::string name;
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events = {};

  /// Seconds to the last key of any track or the last event.
  float length() const;
};

template <>
struct FieldCodec<AnimationClip> {
  static Status Read(const Json& j, AnimationClip& v, TemplateReadContext& ctx);
  static Json Write(const AnimationClip& v, TemplateWriteContext& ctx);
};

}  // namespace engine
