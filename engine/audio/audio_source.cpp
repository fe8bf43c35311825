/*
 * Models playback as clock arithmetic and mirrors it onto an OpenAL source when one can be made.
 * While playing, the position is offset_ plus the real time since anchor_ times the pitch;
 * otherwise it is offset_ alone. No per-frame update is involved: the queries call Refresh, which
 * finds out on demand that a clip has ended or wrapped. The device's context is made current
 * before the OpenAL calls.
 */
#include "engine/audio/audio_source.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_device.h"
#include "engine/core/time.h"

namespace engine {
namespace {
// Frame times are sums of float-sized steps; a hair short of the end counts as the end.
constexpr double kEpsilon = 1e-6;
double Now() { return Time::realtimeSinceStartupAsDouble(); }
}  // namespace

// Members outlive this body, so device_ can still make its context current and the buffer is
// detached before clip_ lets go of the clip.
AudioSource::~AudioSource() {
  if (!voice_) return;
  device_->MakeCurrent();
  ALuint voice = voice_;
  alSourceStop(voice);
  alSourcei(voice, AL_BUFFER, 0);
  alDeleteSources(1, &voice);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  Stop();
  if (voice_) {
    device_->MakeCurrent();
    // Detached while clip_ still holds the old clip, because OpenAL refuses to delete a buffer
    // that is attached to a source.
    alSourcei(voice_, AL_BUFFER, 0);
  }
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.f, 1.f);
  ApplyGain();
}

void AudioSource::SetPitch(float pitch) {
  // Banks the position reached at the old pitch. Without this, going from pitch 1 to 2 after 1 s
  // would jump the position from 1 s to 2 s.
  Anchor();
  pitch_ = std::max(pitch, 0.f);
  ApplyPitch();
}

void AudioSource::SetLoop(bool loop) {
  Anchor();
  loop_ = loop;
  if (voice_) {
    device_->MakeCurrent();
    alSourcei(voice_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
  }
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  ApplyGain();
}

void AudioSource::Play() {
  if (!clip_) return;
  Refresh();
  if (state_ == State::Playing || offset_ >= clip_->length()) offset_ = 0;
  state_ = State::Playing;
  anchor_ = Now();
  StartVoice(offset_);
}

void AudioSource::Stop() {
  state_ = State::Stopped;
  offset_ = 0;
  StopVoice();
}

void AudioSource::Pause() {
  Refresh();
  if (state_ != State::Playing) return;
  // Must be read while the state is still Playing; after the change Position would return the old
  // offset_.
  offset_ = Position();
  state_ = State::Paused;
  if (voice_) {
    device_->MakeCurrent();
    alSourcePause(voice_);
  }
}

bool AudioSource::isPlaying() const {
  Refresh();
  return state_ == State::Playing;
}

float AudioSource::time() const {
  Refresh();
  return static_cast<float>(Position());
}

void AudioSource::SetTime(float seconds) {
  Refresh();
  offset_ = std::clamp<double>(seconds, 0, clip_ ? clip_->length() : 0);
  anchor_ = Now();
  if (voice_ && state_ != State::Stopped) {
    device_->MakeCurrent();
    alSourcef(voice_, AL_SEC_OFFSET, static_cast<float>(offset_));
  }
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Refresh() const {
  if (state_ != State::Playing || !clip_) return;
  const double length = clip_->length();
  const double position = Position();
  if (position < length - kEpsilon) return;
  if (loop_ && length > 0) {
    // In a 2 s clip, position 5 wraps to 1. A position within kEpsilon short of the end goes to 0,
    // where fmod would leave it near 2.
    offset_ = position >= length ? std::fmod(position, length) : 0;
    anchor_ = Now();
  } else {
    state_ = State::Stopped;
    offset_ = 0;
  }
}

void AudioSource::Anchor() const {
  Refresh();
  offset_ = Position();
  anchor_ = Now();
}

double AudioSource::Position() const {
  return state_ == State::Playing ? offset_ + (Now() - anchor_) * pitch_ : offset_;
}

bool AudioSource::EnsureVoice() {
  if (voice_) return true;
  device_ = AudioDevice::Shared();
  if (!device_) return false;
  device_->MakeCurrent();
  // Clears any earlier error, so the check below sees only that of alGenSources.
  alGetError();
  ALuint voice = 0;
  alGenSources(1, &voice);
  if (alGetError() != AL_NO_ERROR) {
    device_.reset();
    return false;
  }
  voice_ = voice;
  return true;
}

void AudioSource::ApplyGain() const {
  if (!voice_) return;
  device_->MakeCurrent();
  alSourcef(voice_, AL_GAIN, mute_ ? 0.f : volume_);
}

void AudioSource::ApplyPitch() const {
  if (!voice_) return;
  device_->MakeCurrent();
  alSourcef(voice_, AL_PITCH, pitch_);
}

void AudioSource::StartVoice(double offset) {
  if (!EnsureVoice()) return;
  const unsigned buffer = clip_->Buffer(device_);
  if (!buffer) return;
  device_->MakeCurrent();
  // OpenAL accepts a new buffer only on a source that is neither playing nor paused.
  alSourceStop(voice_);
  alSourcei(voice_, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcei(voice_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
  ApplyGain();
  ApplyPitch();
  alSourcef(voice_, AL_SEC_OFFSET, static_cast<float>(offset));
  alSourcePlay(voice_);
}

void AudioSource::StopVoice() const {
  if (!voice_) return;
  device_->MakeCurrent();
  alSourceStop(voice_);
}

}  // namespace engine
