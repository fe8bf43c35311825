// The audio manager on the engine's audio: free and grouped sources, the switches, the idle clean-up
// and vibration, over a table of its own made from the sound kit's clips.
#include "framework/core/audio_mgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/asset_paths.h"
#include "engine/core/game_object.h"
#include "framework/core/audio_cfg.h"
#include "framework/core/config_mgr.h"
#include "framework/core/vibration.h"
#include "host/android/device_records.h"
#include "tests/framework/core/platform_fixture.h"

namespace {

using engine::AudioSource;

// Volume is in percent, so 50 plays at 0.5. Source 0 gives a play its own AudioSource, while rows
// with the same other number share one: 6 and 7 share group 2. Skip tells whether a play is
// dropped while its group is still sounding. Row 8 has a slot for an index in its name, and row 9
// names a clip that does not exist.
constexpr const char* kTable = R"([
  {"key": 1, "name": "click", "type": 1, "volume": 50, "loop": false, "source": 0, "skip": false},
  {"key": 2, "name": "level_win", "type": 2, "volume": 100, "loop": false, "source": 0, "skip": false},
  {"key": 4, "name": "pour", "type": 2, "volume": 80, "loop": true, "source": 0, "skip": false},
  {"key": 5, "name": "level_win", "type": 1, "volume": 100, "loop": false, "source": 1, "skip": true},
  {"key": 6, "name": "level_win", "type": 1, "volume": 100, "loop": false, "source": 2, "skip": false},
  {"key": 7, "name": "chest_open", "type": 1, "volume": 70, "loop": false, "source": 2, "skip": false},
  {"key": 8, "name": "step_{0}", "type": 2, "volume": 100, "loop": false, "source": 0, "skip": false},
  {"key": 9, "name": "no_such_clip", "type": 2, "volume": 100, "loop": false, "source": 0, "skip": false},
  {"key": 10, "name": "pour", "type": 0, "volume": 60, "loop": true, "source": 0, "skip": false},
  {"key": 11, "name": "click", "type": 0, "volume": 60, "loop": false, "source": 0, "skip": false}
])";

class AudioMgrTest : public framework_testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    ConfigMgr::Instance().InitCoinfig<AudioCfg>(kTable);
    // An indexed clip, copied from the kit into a resource folder in front of the usual ones.
    savedRoots = engine::AssetPaths::Roots();
    std::vector<std::string> roots = savedRoots;
    // The test folder goes in front and the usual roots stay behind it, so step_3 is found here
    // and the kit's clips still resolve.
    roots.insert(roots.begin(), folder.Path().string());
    engine::AssetPaths::SetRoots(roots);
    std::filesystem::create_directories(folder.Path() / "Audio");
    std::optional<std::string> click = engine::AssetPaths::Resolve("Audio/click", {".wav"});
    ASSERT_TRUE(click.has_value());
    // Index 3 is the one step clip there is, which lets a later test ask for index 4 and miss.
    std::filesystem::copy_file(*click, folder.Path() / "Audio" / "step_3.wav");

    engine::GameObject* object = engine::GameObject::Create("AudioMgr");
    manager = object->AddComponent<AudioMgr>();
    engine.RunFrame();
  }
  void TearDown() override {
    // The roots are static state, so they are put back for the tests that follow.
    engine::AssetPaths::SetRoots(savedRoots);
    PlatformTest::TearDown();
  }

  /// The manager's sources that are not on their way out.
  size_t Sources() const {
    size_t live = 0;
    // A source marked for destruction may still be listed among the components, so it is left out.
    // The negated flag adds 1 for a live source and 0 for a dying one.
    for (AudioSource* source : manager->gameObject()->GetComponents<AudioSource>()) live += !source->IsDestroying();
    return live;
  }
  static float Length(const AudioMgr::SourceRef& source) { return source->clip()->length(); }

  std::vector<std::string> savedRoots;
  AudioMgr* manager = nullptr;
};

TEST_F(AudioMgrTest, ARowPlaysItsClipAtItsVolume) {
  ASSERT_EQ(AudioMgr::Instance(), manager);
  AudioMgr::SourceRef click = manager->PlayClipById(0);  // 0 stands for row 1
  ASSERT_TRUE(click);
  EXPECT_TRUE(click->isPlaying());
  EXPECT_EQ(click->clip()->name(), "click");
  EXPECT_FLOAT_EQ(click->volume(), 0.5f);
  EXPECT_FALSE(click->loop());
  EXPECT_FALSE(click->playOnAwake);

  AudioMgr::SourceRef pour = manager->PlayClipById(4);
  ASSERT_TRUE(pour);
  EXPECT_TRUE(pour->loop());
  EXPECT_FLOAT_EQ(pour->volume(), 0.8f);

  // The index fills the {0} in "step_{0}", which gives the clip name "step_3".
  AudioMgr::SourceRef step = manager->PlayClipByIdAndIndex(8, 3);
  ASSERT_TRUE(step);
  EXPECT_EQ(step->clip()->name(), "step_3");
  EXPECT_TRUE(log.errors.empty());
}

TEST_F(AudioMgrTest, RowsThatCannotPlayGiveNoneAfterOneLogLine) {
  // A negative id means no sound and is passed over without a log line, unlike the unknown id 99
  // below.
  EXPECT_FALSE(manager->PlayClipById(-1));
  EXPECT_TRUE(log.errors.empty());
  EXPECT_FALSE(manager->PlayClipById(99));
  EXPECT_TRUE(log.HasError("no clip id=99"));
  EXPECT_FALSE(manager->PlayClipById(9));
  EXPECT_TRUE(log.HasError("Play clip null: no_such_clip"));
  EXPECT_FALSE(manager->PlayClipByIdAndIndex(8, 4));
  EXPECT_TRUE(log.HasError("Play clip null: step_4"));
  // A failed lookup must not leave an idle source behind, so the count is still zero.
  EXPECT_EQ(Sources(), 0u);
}

TEST_F(AudioMgrTest, UngroupedPlaysShareNothingAndAFinishedSourceIsReusedAtNormalPitch) {
  // Two plays of the same ungrouped row overlap, each on its own source, so the second does not
  // cut off the first.
  AudioMgr::SourceRef first = manager->PlayClipById(1);
  AudioMgr::SourceRef second = manager->PlayClipById(1);
  ASSERT_TRUE(first && second);
  EXPECT_NE(first.Get(), second.Get());
  EXPECT_TRUE(first->isPlaying() && second->isPlaying());
  EXPECT_EQ(Sources(), 2u);

  first->SetPitch(1.5f);  // a caller speeds its sound up, as a hurried pour does
  // At pitch 1.5 the clip ends sooner than its length says, so waiting the full length and a
  // little more is enough.
  engine.RunSeconds(Length(first) + 0.1);
  ASSERT_FALSE(first->isPlaying());
  AudioMgr::SourceRef reused = manager->PlayClipById(2);
  EXPECT_EQ(reused.Get(), first.Get());
  EXPECT_EQ(reused->clip()->name(), "level_win");
  // Without the reset, level_win would inherit the 1.5 that the earlier caller set on this source.
  EXPECT_FLOAT_EQ(reused->pitch(), 1.0f);
  EXPECT_EQ(Sources(), 2u);
}

TEST_F(AudioMgrTest, AGroupWithSkipDropsPlaysWhileItsSourcePlays) {
  AudioMgr::SourceRef first = manager->PlayClipById(5);
  engine.RunSeconds(0.2);
  const float playedFor = first->time();
  // The dropped play still hands back the group's source, so the caller gets a usable handle. The
  // time check shows that the clip simply ran on.
  AudioMgr::SourceRef second = manager->PlayClipById(5);
  EXPECT_EQ(second.Get(), first.Get());
  EXPECT_GE(second->time(), playedFor);  // not restarted
  EXPECT_EQ(Sources(), 1u);

  // With 0.2 seconds already played, one more clip length takes the source past its end, and the
  // next play is accepted again.
  engine.RunSeconds(Length(first));
  ASSERT_FALSE(first->isPlaying());
  AudioMgr::SourceRef again = manager->PlayClipById(5);
  EXPECT_EQ(again.Get(), first.Get());
  EXPECT_TRUE(again->isPlaying());
}

TEST_F(AudioMgrTest, AGroupWithoutSkipRestartsItsSourceWithTheNewClip) {
  AudioMgr::SourceRef first = manager->PlayClipById(6);
  first->SetPitch(2);
  engine.RunSeconds(0.2);
  ASSERT_GT(first->time(), 0.0f);
  // Row 7 is in the same group as row 6, so it takes over the source while that is playing. Clip,
  // time, volume and pitch must all be set anew, or chest_open would start partway in at double
  // speed.
  AudioMgr::SourceRef second = manager->PlayClipById(7);
  EXPECT_EQ(second.Get(), first.Get());
  EXPECT_EQ(second->clip()->name(), "chest_open");
  EXPECT_FLOAT_EQ(second->time(), 0.0f);
  EXPECT_FLOAT_EQ(second->volume(), 0.7f);
  EXPECT_FLOAT_EQ(second->pitch(), 1.0f);
  EXPECT_TRUE(second->isPlaying());
  EXPECT_EQ(Sources(), 1u);

  manager->StopClipById(7);
  EXPECT_FALSE(second->isPlaying());
  // Row 1 is ungrouped and may sound on several sources at once, so there is no single source to
  // stop by id, and the call is answered with an error line.
  manager->StopClipById(1);
  EXPECT_TRUE(log.HasError("stop clip of sourceId 0"));
}

TEST_F(AudioMgrTest, SoundOffSilencesEffectsAtOnceLeavesMusicAndEmptiesHeldHandles) {
  AudioMgr::SourceRef pour = manager->PlayClipById(4);
  AudioMgr::SourceRef grouped = manager->PlayClipById(6);
  manager->PlayBGM(10);
  AudioMgr::SourceRef music = manager->GetPlayBgm();

  // The effects fall silent within this call, but their sources are destroyed in the next frame.
  // That is why isPlaying is checked first and the handles are tested for emptiness after
  // RunFrame.
  manager->SetSoundOn(false);
  // The switch is also written to the preferences. The default of true passed here cannot hide a
  // missing entry, since false is expected.
  EXPECT_FALSE(CommonPrefsMgr::Instance().GetBool("_SoundOn", true));
  EXPECT_FALSE(pour->isPlaying());
  EXPECT_FALSE(grouped->isPlaying());
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FALSE(manager->PlayClipById(1));
  engine.RunFrame();
  EXPECT_FALSE(pour);  // released, so a kept handle reads empty rather than dangling
  EXPECT_FALSE(grouped);
  EXPECT_TRUE(music && music->isPlaying());
  // The music is the one source left.
  EXPECT_EQ(Sources(), 1u);

  manager->SetSoundOn(true);
  // The group's source was released with the others, so this play has to make a new one.
  AudioMgr::SourceRef fresh = manager->PlayClipById(6);
  ASSERT_TRUE(fresh);
  EXPECT_TRUE(fresh->isPlaying());
}

TEST_F(AudioMgrTest, MuteSoundReleasesEffectsWhateverItIsTold) {
  AudioMgr::SourceRef pour = manager->PlayClipById(4);
  // Even with false the effects are released, and the sound switch itself stays on.
  manager->MuteSound(false);
  engine.RunFrame();
  EXPECT_FALSE(pour);
  EXPECT_TRUE(manager->SoundOn());
}

TEST_F(AudioMgrTest, MusicFollowsItsSwitchAndStopsWhenDropped) {
  manager->SetMusicOn(false);
  manager->PlayBGM(10);
  AudioMgr::SourceRef music = manager->GetPlayBgm();
  EXPECT_EQ(manager->BgmId(), 10);
  // With the switch off the music still runs, but muted, so switching it on lifts the mute without
  // starting the clip again.
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(music->mute());
  manager->SetMusicOn(true);
  EXPECT_FALSE(music->mute());
  manager->MuteBGM();
  EXPECT_TRUE(music->mute());
  // Called without an id, PlayBGM brings back the current music after MuteBGM.
  manager->PlayBGM();
  EXPECT_FALSE(music->mute());

  manager->StopBGM();
  EXPECT_FALSE(music->isPlaying());
  engine.RunFrame();
  EXPECT_FALSE(music);
  manager->PlayBGM(10);
  EXPECT_TRUE(manager->GetPlayBgm()->isPlaying());

  manager->PlayBGM(77);  // no such row: nothing new plays, the id stays
  EXPECT_EQ(manager->BgmId(), 77);
}

TEST_F(AudioMgrTest, TheCleanUpEveryTenSecondsReleasesIdleSourcesAndKeepsLoopingOnes) {
  AudioMgr::SourceRef click = manager->PlayClipById(1);
  AudioMgr::SourceRef grouped = manager->PlayClipById(6);
  AudioMgr::SourceRef pour = manager->PlayClipById(4);
  AudioMgr::SourceRef muted = manager->PlayClipById(4);
  muted->SetMute(true);
  // Row 11 does not loop, so this music ends by itself and becomes idle like a finished effect.
  manager->PlayBGM(11);
  AudioMgr::SourceRef music = manager->GetPlayBgm();

  engine.RunSeconds(9.5);  // all but the loops have finished, and no clean-up has run yet
  EXPECT_FALSE(click->isPlaying());
  EXPECT_TRUE(click && grouped && music);
  // Click, group source, two pours and music make five. Finished sources stay until the clean-up,
  // so their handles are still valid here.
  EXPECT_EQ(Sources(), 5u);

  // This takes the total to 10.5 seconds, past the ten-second clean-up.
  engine.RunSeconds(1);
  EXPECT_FALSE(click);
  EXPECT_FALSE(grouped);
  EXPECT_FALSE(music);
  // When the finished music is released, its id goes back to 0.
  EXPECT_EQ(manager->BgmId(), 0);
  ASSERT_TRUE(pour && muted);
  EXPECT_TRUE(pour->isPlaying());
  EXPECT_TRUE(muted->isPlaying());  // a muted source that plays counts as playing
  EXPECT_EQ(Sources(), 2u);

  pour->Stop();
  // From 10.5 to 20.5 seconds there is one more clean-up, which finds the stopped pour idle and
  // the muted one still playing.
  engine.RunSeconds(10);
  EXPECT_FALSE(pour);
  EXPECT_TRUE(muted);
  // A released group is made again on its next play.
  EXPECT_TRUE(manager->PlayClipById(6));
}

TEST_F(AudioMgrTest, ASecondManagerDestroysItselfAndTheFirstStays) {
  engine::GameObject* second = engine::GameObject::Create("AudioMgr");
  second->AddComponent<AudioMgr>();
  // The Ref reads empty once the object is destroyed, whereas the raw pointer could not be tested
  // after that.
  engine::Ref<engine::GameObject> secondRef(second);
  engine.RunFrame();
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(AudioMgr::Instance(), manager);
}

TEST_F(AudioMgrTest, VibrationFollowsItsSwitchWhateverTheSoundSwitchSays) {
  host::Host& phone = Start();
  manager->SetSoundOn(false);
  manager->Vibrate(100);
  manager->SetVibrationOn(false);
  EXPECT_FALSE(CommonPrefsMgr::Instance().GetBool("_VibrationOn", true));
  manager->Vibrate(200);
  // On Android a pattern alternates pauses and buzzes in milliseconds: no wait, 50 on, 30 off, 50
  // on. The -1 means that it does not repeat. These direct calls do not pass through the manager's
  // switch, which is off by now.
  Vibration::Vibrate({0, 50, 30, 50}, -1);
  Vibration::Cancel();
  EXPECT_TRUE(Vibration::HasVibrator());

  const auto vibrations = phone.records().vibrations();
  // The records are the 100 ms buzz, the pattern and the cancel. The 200 ms call left none,
  // because the manager's switch was off.
  ASSERT_EQ(vibrations.size(), 3u);
  EXPECT_EQ(vibrations[0].kind, host::VibrationRecord::Kind::OneShot);
  EXPECT_EQ(vibrations[0].milliseconds, 100);
  EXPECT_EQ(vibrations[1].pattern, (std::vector<std::int64_t>{0, 50, 30, 50}));
  EXPECT_EQ(vibrations[2].kind, host::VibrationRecord::Kind::Cancel);
}

}  // namespace
