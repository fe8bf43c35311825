/*
 * Assembles little-endian RIFF files in strings: a format body and raw sample bytes each go
 * through Chunk, and Riff wraps the joined chunks. Arguments are written as given, so a test can
 * build a file with an odd header as easily as a playable one.
 */
#pragma once
// Builds WAV files in memory for the audio tests.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::testing {

inline void PutU16(std::string& out, unsigned v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}
inline void PutU32(std::string& out, std::uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}
inline std::string Chunk(const std::string& tag, const std::string& body) {
  std::string out = tag;
  PutU32(out, static_cast<std::uint32_t>(body.size()));
  out += body;
  // RIFF chunks start on even offsets. The size written above leaves this pad byte out: a body of
  // "odd" records 3 but takes up 4 bytes.
  if (body.size() % 2) out += '\0';
  return out;
}
inline std::string FormatBody(unsigned format, unsigned channels, std::uint32_t rate, unsigned bits) {
  std::string fmt;
  PutU16(fmt, format);
  PutU16(fmt, channels);
  PutU32(fmt, rate);
  // Bytes per second, then bytes per frame: 8000 Hz mono at 16 bits gives 16000 and 2.
  PutU32(fmt, rate * channels * bits / 8);
  PutU16(fmt, channels * bits / 8);
  PutU16(fmt, bits);
  return fmt;
}
inline std::string Riff(const std::string& chunks) {
  std::string out = "RIFF";
  // The 4 counts the "WAVE" tag; the "RIFF" tag and this size field are not part of the size.
  PutU32(out, static_cast<std::uint32_t>(4 + chunks.size()));
  return out + "WAVE" + chunks;
}
/// A 16-bit PCM file of `frames` frames of silence.
inline std::string SilentWav(unsigned channels, std::uint32_t rate, unsigned frames) {
  return Riff(Chunk("fmt ", FormatBody(1, channels, rate, 16)) + Chunk("data", std::string(frames * channels * 2, '\0')));
}

}  // namespace engine::testing
