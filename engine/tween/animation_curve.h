#pragma once
// Keyframed curves: a cubic Hermite spline through keys with in and out tangents (slopes in value
// per second), held at the first and last key's value outside their range. Templates write a curve
// as a list of keys: [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 1}, ...]; tangents
// default to 0.
#include <vector>

#include "engine/core/field_codec.h"

namespace engine {

/// One key of a curve: its time, value and slopes on either side.
struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
  bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  /// Keys in any order; they are kept sorted by time.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  /// The curve's value at `time`; 0 for a curve without keys.
  float Evaluate(float time) const;
  const std::vector<Keyframe>& keys() const { return keys_; }
  /// The time of the last key; 0 without keys.
  float EndTime() const { return keys_.empty() ? 0 : keys_.back().time; }

 private:
  std::vector<Keyframe> keys_;
};

template <>
struct FieldCodec<AnimationCurve> {
  static Status Read(const Json& j, AnimationCurve& v, TemplateReadContext& ctx);
  static Json Write(const AnimationCurve& v, TemplateWriteContext& ctx);
};

}  // namespace engine
