/*
 * Decodes a WAV file by walking its chunks from byte 12, after the RIFF and WAVE tags. ReadFormat
 * fills in the channels and frequency, and must have run before the data chunk is reached, because
 * the frame size depends on the channels. The first data chunk ends the walk, and chunks of other
 * kinds are skipped.
 */
#include "engine/audio/wav.h"

#include <optional>
#include <string_view>

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Little-endian. The caller must make sure that four bytes exist at this position; Tag, in
// contrast, checks its own bounds.
std::uint32_t U32(BytesView b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t U16(BytesView b, size_t at) { return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)); }
bool Tag(BytesView b, size_t at, std::string_view tag) {
  return b.size() >= at + 4 && std::string_view(reinterpret_cast<const char*>(b.data() + at), 4) == tag;
}

Status ReadFormat(BytesView fmt, PcmSound& sound) {
  if (fmt.size() < 16) return Error{"the format chunk is too short"};
  std::uint16_t format = U16(fmt, 0);
  // The extensible form names its real format in the first two bytes of its sub-format.
  if (format == kFormatExtensible && fmt.size() >= 26) format = U16(fmt, 24);
  if (format != kFormatPcm) return Error{"not PCM (format " + std::to_string(format) + ")"};
  sound.channels = U16(fmt, 2);
  sound.frequency = static_cast<int>(U32(fmt, 4));
  const int bits = U16(fmt, 14);
  if (bits != 16) return Error{std::to_string(bits) + "-bit samples; only 16-bit PCM is read"};
  if (sound.channels != 1 && sound.channels != 2) {
    return Error{std::to_string(sound.channels) + " channels; only mono and stereo are read"};
  }
  if (sound.frequency <= 0) return Error{"no sample rate"};
  return {};
}

}  // namespace

Result<PcmSound> DecodeWav(BytesView file) {
  if (!Tag(file, 0, "RIFF") || !Tag(file, 8, "WAVE")) return Error{"not a WAV file"};
  PcmSound sound;
  bool haveFormat = false;
  size_t at = 12;
  while (at + 8 <= file.size()) {
    const size_t size = U32(file, at + 4);
    const size_t body = at + 8;
    // The loop condition keeps body within the file, so the subtraction cannot wrap, and no sum
    // with an untested size is formed.
    if (size > file.size() - body) return Error{"a chunk runs past the end of the file"};
    BytesView chunk = file.subspan(body, size);
    if (Tag(file, at, "fmt ")) {
      if (Status s = ReadFormat(chunk, sound); !s) return Error{s.ErrorText()};
      haveFormat = true;
    } else if (Tag(file, at, "data")) {
      if (!haveFormat) return Error{"the data comes before the format"};
      const size_t frameBytes = 2 * static_cast<size_t>(sound.channels);
      // Dividing first keeps whole frames only: 10 bytes of stereo hold 10 / 4 = 2 frames, so 4
      // samples, and the last 2 bytes are dropped.
      const size_t count = chunk.size() / frameBytes * sound.channels;
      sound.samples.resize(count);
      for (size_t i = 0; i < count; ++i) sound.samples[i] = static_cast<std::int16_t>(U16(chunk, 2 * i));
      return sound;
    }
    // A chunk of 5 bytes takes up 6, while its size field still says 5.
    at = body + size + (size & 1);  // chunks are padded to an even length
  }
  return Error{haveFormat ? "no data chunk" : "no format chunk"};
}

}  // namespace engine
