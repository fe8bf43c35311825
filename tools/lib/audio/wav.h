#pragma once
// Sound clips as float samples and their WAV file form: 16-bit PCM, mono, 44.1 kHz.
#include <vector>

#include "engine/base/bytes.h"

namespace tools {

inline constexpr int kSampleRate = 44100;

/// Mono samples, nominally in [-1, 1].
using Samples = std::vector<float>;

/// The WAV file of the samples; values beyond [-1, 1] are clamped.
engine::Bytes EncodeWav(const Samples& samples);

}  // namespace tools
