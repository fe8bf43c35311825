#pragma once
// A sound in memory: 16-bit PCM samples, mono or stereo. Its OpenAL buffer is made the first time it
// plays, so loading clips needs no audio output.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/wav.h"
#include "engine/base/result.h"

namespace engine {

class AudioDevice;

class AudioClip {
 public:
  AudioClip(std::string name, PcmSound sound);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;
  ~AudioClip();

  /// Decodes a WAV file's bytes; `name` names the clip and any error.
  static Result<std::shared_ptr<AudioClip>> FromWav(BytesView wav, std::string name);
  /// "Audio/click" is assets/Audio/click.wav, else the build's generated/Audio/click.wav.
  static Result<std::shared_ptr<AudioClip>> Load(std::string_view path);

  /// The file name without folder or extension.
  const std::string& name() const { return name_; }
  /// Seconds.
  float length() const;
  int channels() const { return sound_.channels; }
  int frequency() const { return sound_.frequency; }
  /// Sample frames (one sample per channel each).
  int samples() const { return static_cast<int>(sound_.samples.size()) / sound_.channels; }

  /// The clip's buffer on `device`, made on first use; 0 when it cannot be made.
  unsigned Buffer(const std::shared_ptr<AudioDevice>& device) const;

 private:
  void ReleaseBuffer() const;

  std::string name_;
  PcmSound sound_;
  mutable std::shared_ptr<AudioDevice> bufferDevice_;  // kept open while the buffer lives
  mutable unsigned buffer_ = 0;
};

}  // namespace engine
