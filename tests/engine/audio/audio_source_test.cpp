/*
 * Checks that an audio source keeps its playing state and position by the engine's clock, whether
 * or not an output device exists. The fixture steps a virtual clock in fixed frames, so each test
 * can run to just before a clip's expected end, see it still playing, then step over the end and
 * see it stopped. The output device is shared by the whole process, so the fixture saves it first
 * and puts it back after each test. The later tests cover clip changes, a device that fails to
 * open, building from templates, and disabling or destroying a source.
 */
#include "engine/audio/audio_source.h"

#include <gmock/gmock.h>

#include "engine/audio/audio_device.h"
#include "engine/audio/registration.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/core/time.h"
#include "tests/engine/audio/wav_bytes.h"
#include "tests/engine/core/asset_dir.h"
#include "tests/engine/io/log_capture.h"

namespace engine::testing {
namespace {

// Seconds per frame, and so the finest step at which a stop can be seen. Run lengths in these
// tests are multiples of it: a one-second clip at pitch 1 takes 20 frames.
constexpr double kFrame = 0.05;

/// A source on the virtual clock, playing a clip of exactly one second.
class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    engine.SetVirtualFrameStep(kFrame);
    source->SetClip(*AudioClip::FromWav(AsBytes(SilentWav(1, 1000, 1000)), "second"));
  }
  // Some tests replace the shared output with null. Restoring it here also covers tests that end
  // early on a failed assertion.
  ~AudioSourceTest() override { AudioDevice::SetShared(device); }

  // Members initialise in declaration order: the output is saved before a test can replace it, and
  // the engine exists before the source's object is created.
  std::shared_ptr<AudioDevice> device = AudioDevice::Shared();
  Engine engine;
  AudioSource* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
};

TEST_F(AudioSourceTest, HeadlessRunsHaveTheNullOutput) { EXPECT_NE(device, nullptr); }

TEST_F(AudioSourceTest, PlayingStateFollowsLengthAndPitchWithOrWithoutOutput) {
  struct Case {
    float pitch;
    double stopsAfter;
  };
  // The expected end is the one-second clip length divided by the pitch.
  const Case cases[] = {{1, 1.0}, {2, 0.5}, {0.5, 2.0}};
  for (bool withOutput : {true, false}) {
    AudioDevice::SetShared(withOutput ? device : nullptr);
    for (const Case& c : cases) {
      GameObject* speaker = GameObject::Create("case");
      AudioSource* s = speaker->AddComponent<AudioSource>();
      s->SetClip(source->clip());
      s->SetPitch(c.pitch);
      s->Play();
      EXPECT_TRUE(s->isPlaying());
      // Stops one frame short of the end. At pitch 2 that is 0.45 s of clock time and position
      // 0.9; the next frame reaches 1.0, which ends playback and returns the position to 0.
      engine.RunSeconds(c.stopsAfter - kFrame);
      EXPECT_TRUE(s->isPlaying()) << c.pitch << " output " << withOutput;
      EXPECT_NEAR(s->time(), (c.stopsAfter - kFrame) * c.pitch, 1e-4);
      engine.RunSeconds(kFrame);
      EXPECT_FALSE(s->isPlaying()) << c.pitch << " output " << withOutput;
      EXPECT_EQ(s->time(), 0);
      GameObject::Destroy(speaker);
    }
  }
}

TEST_F(AudioSourceTest, LoopingKeepsPlayingAndWraps) {
  source->SetLoop(true);
  source->Play();
  engine.RunSeconds(2.25);
  EXPECT_TRUE(source->isPlaying());
  // 2.25 s through a one-second loop wraps twice and leaves 0.25.
  EXPECT_NEAR(source->time(), 0.25, 1e-4);
  source->SetLoop(false);  // plays out to the end from where it stands
  // From 0.25 this reaches 0.95, one frame before the end.
  engine.RunSeconds(0.7);
  EXPECT_TRUE(source->isPlaying());
  engine.RunSeconds(0.05);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsPlayResumesStopRewinds) {
  source->Play();
  engine.RunSeconds(0.4);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  // The three paused seconds must not count: playback resumes at 0.4, and 0.55 more gives 0.95,
  // still one frame short.
  engine.RunSeconds(3);
  EXPECT_NEAR(source->time(), 0.4, 1e-4);
  source->Play();
  engine.RunSeconds(0.55);
  EXPECT_TRUE(source->isPlaying());
  engine.RunSeconds(0.05);
  EXPECT_FALSE(source->isPlaying());

  source->Play();
  engine.RunSeconds(0.5);
  source->Play();  // playing: starts again from 0
  EXPECT_EQ(source->time(), 0);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0);
  // A position set while stopped is kept by the next Play, which rewinds only a source that is
  // already playing. From 0.75 the clip has 0.25 s left.
  source->SetTime(0.75f);
  source->Play();
  engine.RunSeconds(0.25);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PitchZeroHoldsAndPitchChangesMidwayCount) {
  source->Play();
  engine.RunSeconds(0.5);
  source->SetPitch(0);
  engine.RunSeconds(5);
  // Unlike Pause, pitch 0 freezes the position but the source still counts as playing.
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.5, 1e-4);
  source->SetPitch(2);
  // The remaining half second of clip takes 0.25 s at pitch 2.
  engine.RunSeconds(0.25);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, TimeScaleMuteAndVolumeDoNotChangeTheTiming) {
  // With game time stopped the clip must still end after one second, so playback has to follow
  // unscaled time.
  Time::SetTimeScale(0);
  source->SetMute(true);
  source->SetVolume(3);
  // Volume is clamped to 1 at the top.
  EXPECT_EQ(source->volume(), 1);
  source->Play();
  engine.RunSeconds(0.95);
  EXPECT_TRUE(source->isPlaying());
  engine.RunSeconds(0.05);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ChangingTheClipStopsAndNoClipPlaysNothing) {
  source->Play();
  source->SetClip(*AudioClip::FromWav(AsBytes(SilentWav(2, 1000, 100)), "short"));
  EXPECT_FALSE(source->isPlaying());
  source->SetClip(nullptr);
  source->Play();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, AnOutputThatFailsToOpenLeavesSourcesKeepingState) {
  std::vector<std::string> warnings;
  Log::SetPrintToStderr(false);
  // Captures the warning for the checks below; printing is off meanwhile so an expected failure
  // does not clutter the test output.
  const int handler = Log::AddHandler([&](LogLevel, std::string_view m) { warnings.emplace_back(m); });
  std::shared_ptr<AudioDevice> missing = AudioDevice::Open("no such output");
  Log::RemoveHandler(handler);
  Log::SetPrintToStderr(true);
  EXPECT_EQ(missing, nullptr);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_THAT(warnings[0], ::testing::HasSubstr("no such output"));

  // The failed open returned null, so this source runs with no output at all, and its position
  // must still advance with the clock.
  AudioDevice::SetShared(missing);
  AudioSource* fresh = GameObject::Create("silent")->AddComponent<AudioSource>();
  fresh->SetClip(source->clip());
  fresh->Play();
  engine.RunSeconds(0.5);
  EXPECT_TRUE(fresh->isPlaying());
  EXPECT_NEAR(fresh->time(), 0.5, 1e-4);
}

TEST_F(AudioSourceTest, TemplatesCarryTheClipAndPlayOnAwake) {
  TempAssets assets;
  // 500 samples at 1000 per second make the half-second clip checked below. The other file holds
  // nothing but its first four letters, so it exists but cannot be read as a clip.
  assets.Write("Audio/tick.wav", SilentWav(1, 1000, 500));
  assets.Write("Audio/broken.wav", "RIFF");
  RegisterAudioComponents();
  auto parsed = Template::Parse(R"({"components": [
      {"type": "AudioSource", "clip": {"asset": "Audio/tick"}, "volume": 0.5, "pitch": 1, "loop": false},
      {"type": "AudioSource", "clip": {"asset": "Audio/tick"}, "playOnAwake": false, "mute": true}]})",
                                "speaker");
  ASSERT_TRUE(parsed);
  auto built = Instantiate(**parsed);
  ASSERT_TRUE(built) << built.ErrorText();
  std::vector<AudioSource*> sources = (*built)->GetComponents<AudioSource>();
  ASSERT_EQ(sources.size(), 2u);
  EXPECT_EQ(sources[0]->clip()->name(), "tick");
  EXPECT_FLOAT_EQ(sources[0]->clip()->length(), 0.5f);
  EXPECT_EQ(sources[0]->volume(), 0.5f);
  // The first component leaves playOnAwake out and starts on instantiation, so the default is on;
  // the second turns it off.
  EXPECT_TRUE(sources[0]->isPlaying());
  EXPECT_FALSE(sources[1]->isPlaying());
  EXPECT_TRUE(sources[1]->mute());
  engine.RunSeconds(0.5);
  EXPECT_FALSE(sources[0]->isPlaying());

  test::LogCapture log;
  for (const char* path : {"Audio/broken", "Audio/missing"}) {
    auto broken = Template::Parse(std::string(R"({"components": [{"type": "AudioSource", "clip": {"asset": ")") + path +
                                      R"("}}]})",
                                  "speaker");
    // Parsing does not load the clip, so a bad asset shows up only here: instantiation fails and
    // logs one error naming the path, for an unreadable file and an absent one alike.
    EXPECT_FALSE(Instantiate(**broken)) << path;
  }
  ASSERT_EQ(log.Errors().size(), 2u);
  EXPECT_THAT(log.Errors()[0], ::testing::HasSubstr("Audio/broken"));
  EXPECT_THAT(log.Errors()[1], ::testing::HasSubstr("Audio/missing"));
}

TEST_F(AudioSourceTest, DisablingStopsAndDestroyingWhilePlayingIsSafe) {
  source->Play();
  source->gameObject()->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  source->gameObject()->SetActive(true);  // plays on enable: the source plays on awake by default
  EXPECT_TRUE(source->isPlaying());
  GameObject::Destroy(source->gameObject());
  // Runs a frame after destroying the playing source, so that any per-frame audio work still
  // referring to it would show up here.
  engine.RunFrame();
}

}  // namespace
}  // namespace engine::testing
