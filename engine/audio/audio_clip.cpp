/*
 * Turns WAV data into clips held in memory and hands their samples to OpenAL. Load finds and reads
 * the file, then passes its bytes to FromWav for decoding; a failure at any of these steps returns
 * an error text. Buffer uploads the samples when asked and remembers one buffer together with its
 * device. ReleaseBuffer deletes that buffer, both when another device is asked for and when the
 * clip is destroyed.
 */
#include "engine/audio/audio_clip.h"

#include <AL/al.h>

#include <filesystem>

#include "engine/audio/audio_device.h"
#include "engine/core/asset_paths.h"

namespace engine {

AudioClip::AudioClip(std::string name, PcmSound sound) : name_(std::move(name)), sound_(std::move(sound)) {}

AudioClip::~AudioClip() { ReleaseBuffer(); }

Result<std::shared_ptr<AudioClip>> AudioClip::FromWav(BytesView wav, std::string name) {
  Result<PcmSound> sound = DecodeWav(wav);
  if (!sound) return Error{name + ": " + sound.ErrorText()};
  return std::make_shared<AudioClip>(std::move(name), std::move(*sound));
}

Result<std::shared_ptr<AudioClip>> AudioClip::Load(std::string_view path) {
  std::optional<std::string> file = AssetPaths::Resolve(path, {".wav"});
  if (!file) return Error{"no audio clip \"" + std::string(path) + "\""};
  std::optional<std::string> bytes = AssetPaths::ReadFile(*file);
  if (!bytes) return Error{"cannot read the audio clip " + *file};
  Result<std::shared_ptr<AudioClip>> clip = FromWav(AsBytes(*bytes), std::filesystem::path(*file).stem().string());
  if (!clip) return Error{"audio clip \"" + std::string(path) + "\": " + clip.ErrorText()};
  return clip;
}

float AudioClip::length() const {
  // 22050 sample frames at 44100 Hz give 0.5 seconds.
  return sound_.frequency > 0 ? static_cast<float>(samples()) / static_cast<float>(sound_.frequency) : 0.f;
}

unsigned AudioClip::Buffer(const std::shared_ptr<AudioDevice>& device) const {
  if (!device) return 0;
  if (buffer_ && bufferDevice_ == device) return buffer_;
  ReleaseBuffer();
  device->MakeCurrent();
  // Clears an error left by earlier calls, which the check below would otherwise take for a
  // failure of alGenBuffers.
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR) return 0;
  alBufferData(buffer, sound_.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, sound_.samples.data(),
               static_cast<ALsizei>(sound_.samples.size() * sizeof(std::int16_t)), sound_.frequency);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  buffer_ = buffer;
  bufferDevice_ = device;
  return buffer_;
}

void AudioClip::ReleaseBuffer() const {
  if (!buffer_) return;
  // The buffer's number means something only on the device that made it, so that device's context
  // must be current before the delete.
  bufferDevice_->MakeCurrent();
  ALuint buffer = buffer_;
  alDeleteBuffers(1, &buffer);
  buffer_ = 0;
  bufferDevice_.reset();
}

}  // namespace engine
