#pragma once
// Reads WAV files of 16-bit PCM samples, mono or stereo (the format the sound kit writes).
#include <cstdint>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/base/result.h"

namespace engine {

/// A decoded sound: channel count, sample rate in hertz, and samples.
struct PcmSound {
  int channels = 1;
  int frequency = 0;
  /// Interleaved samples, channels x frames.
  std::vector<std::int16_t> samples;
};

/// The samples of a WAV file; an Error says what is wrong with anything else.
Result<PcmSound> DecodeWav(BytesView file);

}  // namespace engine
