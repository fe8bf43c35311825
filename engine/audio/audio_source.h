#pragma once
// Plays an audio clip on its object. The playing state and the time follow the clip's length and the
// pitch on the engine's real-time clock, whether or not an audio output exists, so headless runs on
// the virtual clock behave like the game: a clip of 1 s played at pitch 2 stops playing 0.5 s later.
// Audio ignores the game's time scale.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

class AudioDevice;

class AudioSource : public Behaviour {
 public:
  ~AudioSource() override;

  /// Starts the clip when the source is enabled (a template's clip, typically).
  bool playOnAwake = true;

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  /// Changing the clip stops the source.
  void SetClip(std::shared_ptr<AudioClip> clip);
  float volume() const { return volume_; }
  /// Clamped to 0..1.
  void SetVolume(float volume);
  float pitch() const { return pitch_; }
  /// Speed of playback: 2 plays twice as fast; 0 holds the clip where it is. Negative values are taken as 0.
  void SetPitch(float pitch);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  /// A muted source keeps playing, silently.
  bool mute() const { return mute_; }
  void SetMute(bool mute);

  /// Plays from the current time; a playing source starts again from 0, a paused one goes on.
  void Play();
  /// Stops and rewinds to 0.
  void Stop();
  /// Holds the clip where it is until the next Play.
  void Pause();
  bool isPlaying() const;
  /// Seconds into the clip.
  float time() const;
  void SetTime(float seconds);

  void OnEnable() override;
  void OnDisable() override;

 private:
  enum class State { Stopped, Playing, Paused };
  /// Brings the clock model up to now: a clip that ran out has stopped, a looping one wrapped.
  void Refresh() const;
  /// Restarts the clock model at the current position, before pitch or loop change.
  void Anchor() const;
  double Position() const;
  bool EnsureVoice();
  void ApplyGain() const;
  void ApplyPitch() const;
  void StartVoice(double offset);
  void StopVoice() const;

  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool mute_ = false;

  mutable State state_ = State::Stopped;
  mutable double offset_ = 0;  // clip seconds at anchor_
  mutable double anchor_ = 0;  // engine real time of offset_

  std::shared_ptr<AudioDevice> device_;
  unsigned voice_ = 0;  // the OpenAL source, made on first play
};

}  // namespace engine
