#include "engine/tween/animation_clip.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace engine {
namespace {

constexpr std::array<std::string_view, 13> kChannelNames = {
    "position.x", "position.y", "position.z", "rotation.x", "rotation.y", "rotation.z", "scale.x",
    "scale.y",    "scale.z",    "color.r",    "color.g",    "color.b",    "color.a",
};

}  // namespace

float AnimationClip::length() const {
  float end = 0;
  for (const AnimationTrack& track : tracks) end = std::max(end, track.curve.EndTime());
  return end;
}

Status FieldCodec<AnimationClip>::Read(const Json& j, AnimationClip& v, TemplateReadContext& ctx) {
  if (!j.is_object()) return Error{"a clip is an object"};
  AnimationClip clip;
  for (const auto& [key, value] : j.items()) {
    if (key == "name") {
      if (!value.is_string()) return Error{"a clip's name must be a text"};
      clip.name = value.get<std::string>();
    } else if (key == "loop") {
      if (!value.is_boolean()) return Error{"\"loop\" must be true or false"};
      clip.loop = value.get<bool>();
    } else if (key == "curves") {
      if (!value.is_object()) return Error{"\"curves\" maps channels to curves"};
      for (const auto& [channel, keys] : value.items()) {
        const auto found = std::find(kChannelNames.begin(), kChannelNames.end(), channel);
        if (found == kChannelNames.end()) return Error{"unknown channel \"" + channel + "\""};
        AnimationTrack track{static_cast<AnimatedChannel>(found - kChannelNames.begin()), {}};
        if (Status s = FieldCodec<AnimationCurve>::Read(keys, track.curve, ctx); !s) {
          return Error{channel + ": " + s.ErrorText()};
        }
        clip.tracks.push_back(std::move(track));
      }
    } else {
      return Error{"unknown clip member \"" + key + "\""};
    }
  }
  if (clip.name.empty()) return Error{"a clip needs a name"};
  v = std::move(clip);
  return {};
}

Json FieldCodec<AnimationClip>::Write(const AnimationClip& v, TemplateWriteContext& ctx) {
  Json curves = Json::object();
  for (const AnimationTrack& track : v.tracks) {
    curves[std::string(kChannelNames[static_cast<size_t>(track.channel)])] =
        FieldCodec<AnimationCurve>::Write(track.curve, ctx);
  }
  return {{"name", v.name}, {"loop", v.loop}, {"curves", curves}};
}

}  // namespace engine
