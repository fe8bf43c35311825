/*
 * Holds keys sorted by time and evaluates the cubic between the two around a given time. The
 * constructor sorts, and Evaluate and EndTime depend on that order; the codec builds its curves
 * through the constructor, so keys in a template may come in any order.
 */
#include "engine/tween/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Stable, so two keys at the same time keep their given order, which makes a jump: inside the
// curve, the value runs up to the first and goes on from the second.
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  // These two exits also guarantee that the search below finds a key with another before it, so
  // `next - 1` is valid.
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The first key after `time`; the one before it starts the segment, and the two differ in time.
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& k0 = *(next - 1);
  const Keyframe& k1 = *next;
  // An infinite tangent holds the value until the next key.
  if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
  // `s` is the fraction of the segment passed. Tangents are slopes per second, so they are
  // multiplied by the span to fit it. From value 0 at time 0 to 10 at time 2 with flat tangents,
  // time 1 gives s = 0.5 and the value 5; an out tangent of 4 on the first key adds 0.125 * 2 * 4
  // = 1, giving 6.
  const float span = k1.time - k0.time;
  const float s = (time - k0.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  return (2 * s3 - 3 * s2 + 1) * k0.value + (s3 - 2 * s2 + s) * span * k0.outTangent + (3 * s2 - 2 * s3) * k1.value +
         (s3 - s2) * span * k1.inTangent;
}

// `v` is replaced only once all the keys have been read. An empty list is accepted and gives a
// curve that evaluates to 0.
Status FieldCodec<AnimationCurve>::Read(const Json& j, AnimationCurve& v, TemplateReadContext&) {
  if (!j.is_array()) return Error{"a curve is a list of keys"};
  std::vector<Keyframe> keys;
  for (size_t i = 0; i < j.size(); ++i) {
    const Json& key = j[i];
    const std::string where = "key " + std::to_string(i);
    if (!key.is_object()) return Error{where + " is not an object"};
    Keyframe k;
    for (const auto& [name, value] : key.items()) {
      float* slot = name == "time"         ? &k.time
                    : name == "value"      ? &k.value
                    : name == "inTangent"  ? &k.inTangent
                    : name == "outTangent" ? &k.outTangent
                                           : nullptr;
      if (!slot) return Error{where + ": unknown member \"" + name + "\""};
      if (!value.is_number()) return Error{where + ": \"" + name + "\" must be a number"};
      *slot = value.get<float>();
    }
    // Asked of the JSON, since a time or value of 0 in the key looks the same as one left out.
    if (!key.contains("time") || !key.contains("value")) return Error{where + " needs a time and a value"};
    keys.push_back(k);
  }
  v = AnimationCurve(std::move(keys));
  return {};
}

// Keys come out in time order, with the tangents written even when they are 0.
Json FieldCodec<AnimationCurve>::Write(const AnimationCurve& v, TemplateWriteContext&) {
  Json out = Json::array();
  for (const Keyframe& k : v.keys()) {
    out.push_back({{"time", k.time}, {"value", k.value}, {"inTangent", k.inTangent}, {"outTangent", k.outTangent}});
  }
  return out;
}

}  // namespace engine
