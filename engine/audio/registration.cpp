/*
 * Makes the audio classes known to the asset loaders and the component registry. The AudioSource
 * properties go through its setters, so a value set by name is clamped and reaches a live voice
 * just as one set in code; playOnAwake has no such side effects and is bound as a plain field.
 */
#include "engine/audio/registration.h"

#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/core/component_registry.h"

namespace engine {

void RegisterAudioComponents() {
  AssetLoaders::Register<AudioClip>([](std::string_view path) -> std::shared_ptr<AudioClip> {
    // A load error ends here: it is logged and the caller gets a null clip, for which Play does
    // nothing.
    Result<std::shared_ptr<AudioClip>> clip = AudioClip::Load(path);
    if (!clip) Log::Error(clip.ErrorText());
    return clip ? *clip : nullptr;
  });
  ComponentRegistry::Register<AudioSource>("AudioSource")
      .Property<std::shared_ptr<AudioClip>>(
          "clip", [](const AudioSource& s) { return s.clip(); },
          [](AudioSource& s, std::shared_ptr<AudioClip> c) { s.SetClip(std::move(c)); })
      .Property<float>(
          "volume", [](const AudioSource& s) { return s.volume(); }, [](AudioSource& s, float v) { s.SetVolume(v); })
      .Property<float>(
          "pitch", [](const AudioSource& s) { return s.pitch(); }, [](AudioSource& s, float v) { s.SetPitch(v); })
      .Property<bool>(
          "loop", [](const AudioSource& s) { return s.loop(); }, [](AudioSource& s, bool v) { s.SetLoop(v); })
      .Property<bool>(
          "mute", [](const AudioSource& s) { return s.mute(); }, [](AudioSource& s, bool v) { s.SetMute(v); })
      .Field("playOnAwake", &AudioSource::playOnAwake);
}

}  // namespace engine
