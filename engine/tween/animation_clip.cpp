/*
 * Reads and writes clips as template JSON and works out their length. Reading is strict: an
 * unknown member, an unknown channel or a wrong type fails the whole clip, with an error that
 * leads to the faulty part. Curves are handed on to the AnimationCurve codec, and events are put
 * in time order here because playback sends them in list order.
 */
#include "engine/tween/animation_clip.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace engine {
namespace {

// Must keep the order of AnimatedChannel: Read turns a position in this table into a channel and
// Write turns a channel into a position. A new channel needs its name at the same place.
constexpr std::array<std::string_view, 13> kChannelNames = {
    "position.x", "position.y", "position.z", "rotation.x", "rotation.y", "rotation.z", "scale.x",
    "scale.y",    "scale.z",    "color.r",    "color.g",    "color.b",    "color.a",
};

}  // namespace

float AnimationClip::length() const {
  float end = 0;
  for (const AnimationTrack& track : tracks) end = std::max(end, track.curve.EndTime());
  for (const AnimationEvent& event : events) end = std::max(end, event.time);
  return end;
}

namespace {

// Only "function" is required; a missing time stays 0 and missing data stays empty. On an error
// the event may be half filled, and the caller drops it.
Status ReadEvent(const Json& j, AnimationEvent& event) {
  if (!j.is_object()) return Error{"an event is an object"};
  for (const auto& [key, value] : j.items()) {
    if (key == "time") {
      if (!value.is_number() || value.get<float>() < 0) return Error{"an event's time is a number of seconds, 0 or more"};
      event.time = value.get<float>();
    } else if (key == "function" || key == "data") {
      if (!value.is_string()) return Error{"an event's \"" + key + "\" must be a text"};
      (key == "function" ? event.function : event.data) = value.get<std::string>();
    } else {
      return Error{"unknown event member \"" + key + "\""};
    }
  }
  // Catches both a missing function and one given as an empty text.
  if (event.function.empty()) return Error{"an event needs a function"};
  return {};
}

}  // namespace

Status FieldCodec<AnimationClip>::Read(const Json& j, AnimationClip& v, TemplateReadContext& ctx) {
  if (!j.is_object()) return Error{"a clip is an object"};
  // Filled on the side and moved into `v` at the very end, so a failed read leaves the caller's
  // clip as it was.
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
        // The position in the name table is the channel's value: "rotation.y" is found at 4, which
        // is RotationY.
        AnimationTrack track{static_cast<AnimatedChannel>(found - kChannelNames.begin()), {}};
        if (Status s = FieldCodec<AnimationCurve>::Read(keys, track.curve, ctx); !s) {
          return Error{channel + ": " + s.ErrorText()};
        }
        clip.tracks.push_back(std::move(track));
      }
    } else if (key == "events") {
      if (!value.is_array()) return Error{"\"events\" is a list"};
      for (const Json& item : value) {
        AnimationEvent event;
        if (Status s = ReadEvent(item, event); !s) return Error{"event: " + s.ErrorText()};
        clip.events.push_back(std::move(event));
      }
      // Stable, so events with the same time are sent in the order the template lists them.
      std::stable_sort(clip.events.begin(), clip.events.end(),
                       [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    } else {
      return Error{"unknown clip member \"" + key + "\""};
    }
  }
  // Animation takes an empty name to mean that nothing plays, so a clip without a name could not
  // run.
  if (clip.name.empty()) return Error{"a clip needs a name"};
  v = std::move(clip);
  return {};
}

// The counterpart of Read, using the same member names. "loop" and "curves" are written even at
// their defaults, while "events" is left out when there are none.
Json FieldCodec<AnimationClip>::Write(const AnimationClip& v, TemplateWriteContext& ctx) {
  Json curves = Json::object();
  for (const AnimationTrack& track : v.tracks) {
    curves[std::string(kChannelNames[static_cast<size_t>(track.channel)])] =
        FieldCodec<AnimationCurve>::Write(track.curve, ctx);
  }
  Json written = {{"name", v.name}, {"loop", v.loop}, {"curves", curves}};
  if (!v.events.empty()) {
    Json events = Json::array();
    for (const AnimationEvent& e : v.events) events.push_back({{"time", e.time}, {"function", e.function}, {"data", e.data}});
    written["events"] = events;
  }
  return written;
}

}  // namespace engine
