/*
 * Checks the WAV encoder byte by byte and then the game's sound clips by measuring their samples.
 * The clips are judged by length, peak, repeatability and the way they begin and end, so a clip
 * may be reshaped freely within those bounds. Adding, removing or reordering one means changing
 * the list of names.
 */
#include "tools/lib/audio/sound_kit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace tools {
namespace {

// Reads a little-endian number, lowest byte first: the bytes 0x44 0xAC give 0xAC44 = 44100. `size`
// may be at most 4.
uint32_t Le(const engine::Bytes& bytes, size_t at, int size) {
  uint32_t value = 0;
  for (int i = 0; i < size; ++i) value |= static_cast<uint32_t>(bytes[at + static_cast<size_t>(i)]) << (8 * i);
  return value;
}

std::string Tag(const engine::Bytes& bytes, size_t at) { return std::string(bytes.begin() + at, bytes.begin() + at + 4); }

TEST(WavTest, WritesSixteenBitMonoPcmAt44100) {
  const engine::Bytes wav = EncodeWav({0.0f, 0.5f, -1.0f, 2.0f});
  // A header of 44 bytes and four samples of two bytes each.
  ASSERT_EQ(wav.size(), 44u + 8u);
  EXPECT_EQ(Tag(wav, 0), "RIFF");
  // The RIFF size leaves out the tag and the size field itself: 52 - 8 = 44.
  EXPECT_EQ(Le(wav, 4, 4), wav.size() - 8);
  EXPECT_EQ(Tag(wav, 8), "WAVE");
  EXPECT_EQ(Tag(wav, 12), "fmt ");
  EXPECT_EQ(Le(wav, 16, 4), 16u);
  EXPECT_EQ(Le(wav, 20, 2), 1u);  // PCM
  EXPECT_EQ(Le(wav, 22, 2), 1u);  // mono
  EXPECT_EQ(Le(wav, 24, 4), 44100u);
  // Bytes per second: 44100 samples of two bytes.
  EXPECT_EQ(Le(wav, 28, 4), 88200u);
  EXPECT_EQ(Le(wav, 32, 2), 2u);
  EXPECT_EQ(Le(wav, 34, 2), 16u);
  EXPECT_EQ(Tag(wav, 36), "data");
  EXPECT_EQ(Le(wav, 40, 4), 8u);
  EXPECT_EQ(static_cast<int16_t>(Le(wav, 44, 2)), 0);
  // 0.5 * 32767 is 16383.5, which is rounded up. Full scale is 32767 in both directions, so -1.0
  // gives -32767 and not -32768.
  EXPECT_EQ(static_cast<int16_t>(Le(wav, 46, 2)), 16384);
  EXPECT_EQ(static_cast<int16_t>(Le(wav, 48, 2)), -32767);
  EXPECT_EQ(static_cast<int16_t>(Le(wav, 50, 2)), 32767) << "out of range is clamped";
}

float Peak(const Samples& s) {
  float peak = 0;
  for (float x : s) peak = std::max(peak, std::abs(x));
  return peak;
}

// The average jump between neighbouring samples. Needs at least two samples, because it divides by
// their number less one.
float MeanStep(const Samples& s) {
  double total = 0;
  for (size_t i = 1; i < s.size(); ++i) total += std::abs(s[i] - s[i - 1]);
  return static_cast<float>(total / static_cast<double>(s.size() - 1));
}

TEST(SoundKitTest, HoldsTheGamesClips) {
  std::vector<std::string> names;
  for (const SoundClip& clip : SoundKit()) names.emplace_back(clip.name);
  EXPECT_EQ(names, (std::vector<std::string>{"click", "pour", "bottle_full", "level_win", "chest_open", "coins", "error"}));
  EXPECT_FALSE(MakeSound("thunder").has_value());
}

TEST(SoundKitTest, EveryClipIsShortAudibleUnclippedAndTheSameEachTime) {
  for (const SoundClip& clip : SoundKit()) {
    SCOPED_TRACE(std::string(clip.name));
    const Samples samples = clip.make();
    ASSERT_FALSE(samples.empty());
    EXPECT_LE(samples.size(), static_cast<size_t>(2 * kSampleRate));
    EXPECT_GT(Peak(samples), 0.3f);
    EXPECT_LE(Peak(samples), 0.8f);
    // Exact equality means that a clip may not depend on a changing random seed, and that looking
    // it up by name gives the same clip.
    EXPECT_EQ(samples, *MakeSound(clip.name));
  }
}

TEST(SoundKitTest, OneShotsStartAndEndSilentAndTheLoopHasNoSeam) {
  for (const SoundClip& clip : SoundKit()) {
    SCOPED_TRACE(std::string(clip.name));
    const Samples samples = clip.make();
    if (clip.loops) {
      // Playing the end straight into the start is no bigger a jump than the clip makes from one
      // sample to the next anyway.
      EXPECT_LE(std::abs(samples.front() - samples.back()), 2 * MeanStep(samples));
    } else {
      // One-shots must begin and end at exactly zero, since a jump from or to silence is heard as
      // a click.
      EXPECT_EQ(samples.front(), 0.0f);
      EXPECT_EQ(samples.back(), 0.0f);
    }
  }
}

}  // namespace
}  // namespace tools
