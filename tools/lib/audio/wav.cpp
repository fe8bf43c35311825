/*
 * Builds the file in memory: a 44-byte header whose size fields come from the sample count, then
 * each sample as a 16-bit integer.
 */
#include "tools/lib/audio/wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace tools {
namespace {

void Put(engine::Bytes& out, std::string_view tag) {
  for (char c : tag) out.push_back(static_cast<uint8_t>(c));
}

// Lowest byte first whatever the host's byte order: 44100 (0xAC44) in two bytes becomes 44 AC.
void PutLe(engine::Bytes& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

engine::Bytes EncodeWav(const Samples& samples) {
  constexpr int kBytesPerSample = 2;
  const auto dataSize = static_cast<uint32_t>(samples.size() * kBytesPerSample);
  engine::Bytes out;
  out.reserve(44 + dataSize);
  Put(out, "RIFF");
  // The size that follows RIFF leaves out the first 8 bytes of the file, hence 36 of the 44.
  PutLe(out, 36 + dataSize, 4);
  Put(out, "WAVE");
  Put(out, "fmt ");
  PutLe(out, 16, 4);                               // format chunk size
  PutLe(out, 1, 2);                                // PCM
  PutLe(out, 1, 2);                                // mono
  PutLe(out, kSampleRate, 4);
  PutLe(out, kSampleRate * kBytesPerSample, 4);    // bytes per second
  PutLe(out, kBytesPerSample, 2);                  // block align
  PutLe(out, 8 * kBytesPerSample, 2);              // bits per sample
  Put(out, "data");
  PutLe(out, dataSize, 4);
  for (float sample : samples) {
    // Clamping must precede the cast, as larger values would not fit in 16 bits. 0.5 becomes 16384
    // and -1 becomes -32767.
    const auto value = static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
    PutLe(out, static_cast<uint16_t>(value), 2);
  }
  return out;
}

}  // namespace tools
