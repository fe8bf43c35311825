#pragma once
// A named animation clip: curves over time for a transform's local position, rotation (Euler
// degrees) and scale, channel by channel, and for the object's colour. A template writes it as
//   {"name": "ChestOpen", "loop": false,
//    "curves": {"scale.x": [keys], "scale.y": [keys], "rotation.z": [keys], "color.a": [keys]}}
// with the channels position.x/y/z, rotation.x/y/z, scale.x/y/z and color.r/g/b/a; a channel
// without a curve is left as it is.
#include <string>
#include <vector>

#include "engine/tween/animation_curve.h"

namespace engine {

enum class AnimatedChannel {
  PositionX, PositionY, PositionZ,
  RotationX, RotationY, RotationZ,
  ScaleX, ScaleY, ScaleZ,
  ColorR, ColorG, ColorB, ColorA,
};

struct AnimationTrack {
  AnimatedChannel channel;
  AnimationCurve curve;
};

struct AnimationClip {
  std::string name;
  bool loop = false;
  std::vector<AnimationTrack> tracks;

  /// Seconds to the last key of any track.
  float length() const;
};

template <>
struct FieldCodec<AnimationClip> {
  static Status Read(const Json& j, AnimationClip& v, TemplateReadContext& ctx);
  static Json Write(const AnimationClip& v, TemplateWriteContext& ctx);
};

}  // namespace engine
