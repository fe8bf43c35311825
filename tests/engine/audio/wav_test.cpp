/*
 * Feeds WAV files built in memory to DecodeWav, and to AudioClip::FromWav for the way from file
 * bytes to a clip. Accepted files are checked for channels, rate, sample values and length;
 * refused ones are paired with a piece of the error text they must give. Success or failure is
 * asserted before a value or error text is read, so a wrong outcome ends the test there.
 */
#include "engine/audio/wav.h"

#include <gmock/gmock.h>

#include "engine/audio/audio_clip.h"
#include "tests/engine/audio/wav_bytes.h"

namespace engine::testing {
namespace {

TEST(Wav, ReadsMonoAndStereoPcm) {
  std::string samples;
  // The mask keeps the low 16 bits in two's complement: -2 is stored as 0xFFFE and has to come
  // back as -2.
  for (int v : {1, -2, 32767, -32768}) PutU16(samples, static_cast<unsigned>(v) & 0xFFFF);
  const std::string mono = Riff(Chunk("fmt ", FormatBody(1, 1, 8000, 16)) + Chunk("data", samples));
  Result<PcmSound> sound = DecodeWav(AsBytes(mono));
  ASSERT_TRUE(sound) << sound.ErrorText();
  EXPECT_EQ(sound->channels, 1);
  EXPECT_EQ(sound->frequency, 8000);
  EXPECT_EQ(sound->samples, (std::vector<std::int16_t>{1, -2, 32767, -32768}));

  // Stereo, with a chunk of odd length before the data and a trailing half frame that is dropped.
  const std::string stereo = Riff(Chunk("fmt ", FormatBody(1, 2, 4, 16)) + Chunk("LIST", "odd") +
                                  Chunk("data", std::string(4 * 4 + 2, '\x01')));
  // At 4 bytes per stereo frame, 18 data bytes hold 4 whole frames and 2 bytes over; 4 frames at 4
  // Hz last one second.
  auto clip = AudioClip::FromWav(AsBytes(stereo), "stereo");
  ASSERT_TRUE(clip) << clip.ErrorText();
  EXPECT_EQ((*clip)->channels(), 2);
  EXPECT_EQ((*clip)->samples(), 4);
  EXPECT_FLOAT_EQ((*clip)->length(), 1.f);

  // The extensible header names PCM in its sub-format.
  std::string extensible = FormatBody(0xFFFE, 1, 100, 16);
  // Size of the extension that follows: 2 bytes of valid bits, 4 of channel mask and 16 of
  // sub-format, whose first two bytes hold the format code 1.
  PutU16(extensible, 22);
  PutU16(extensible, 16);
  PutU32(extensible, 0);
  PutU16(extensible, 1);
  extensible += std::string(14, '\0');
  EXPECT_TRUE(DecodeWav(AsBytes(Riff(Chunk("fmt ", extensible) + Chunk("data", std::string(50, '\0'))))));
}

TEST(Wav, RefusesWhatItCannotPlay) {
  const std::string data = Chunk("data", std::string(8, '\0'));
  const std::string good = Riff(Chunk("fmt ", FormatBody(1, 1, 8000, 16)) + data);
  // The "AVI " header needs its explicit length of 12, or the string would end at the first NUL.
  // The last file loses 3 bytes, so its data chunk still claims 8 while only 5 remain.
  const std::pair<std::string, const char*> cases[] = {
      {"", "not a WAV file"},
      {std::string("RIFF\x04\0\0\0AVI ", 12), "not a WAV file"},
      {Riff(Chunk("fmt ", FormatBody(1, 1, 8000, 8)) + data), "8-bit"},
      {Riff(Chunk("fmt ", FormatBody(1, 3, 8000, 16)) + data), "3 channels"},
      {Riff(Chunk("fmt ", FormatBody(3, 1, 8000, 32)) + data), "not PCM"},
      {Riff(Chunk("fmt ", FormatBody(1, 1, 0, 16)) + data), "no sample rate"},
      {Riff(Chunk("fmt ", "short")), "too short"},
      {Riff(data + Chunk("fmt ", FormatBody(1, 1, 8000, 16))), "before the format"},
      {Riff(Chunk("fmt ", FormatBody(1, 1, 8000, 16))), "no data chunk"},
      {Riff(Chunk("LIST", "info")), "no format chunk"},
      {good.substr(0, good.size() - 3), "past the end"},
  };
  for (const auto& [file, error] : cases) {
    Result<PcmSound> sound = DecodeWav(AsBytes(file));
    ASSERT_FALSE(sound) << error;
    EXPECT_THAT(sound.ErrorText(), ::testing::HasSubstr(error));
  }
  // The name given to FromWav must show up in the error, so that a log line tells which sound
  // failed.
  auto clip = AudioClip::FromWav(AsBytes(std::string("junk")), "Audio/junk");
  ASSERT_FALSE(clip);
  EXPECT_THAT(clip.ErrorText(), ::testing::HasSubstr("Audio/junk"));
}

}  // namespace
}  // namespace engine::testing
