/*
 * Turns rows of the audio table into playing sources on the manager's own object. An effect goes
 * from its id through RowOf and PlayRow to either PlayInGroup or PlayClip, and both reset the
 * source with Prepare before playing it. Music skips that path and keeps to m_BgmSource, so
 * releasing the effects never touches it. Awake has to run before Instance() finds the manager,
 * and Start sets up the timer that releases idle sources.
 */
#include "framework/core/audio_mgr.h"

#include <utility>

#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "framework/core/audio_cfg.h"
#include "framework/core/common_prefs_mgr.h"
#include "framework/core/config_mgr.h"
#include "framework/core/res_mgr.h"
#include "framework/core/vibration.h"

namespace {

// Names under which the switches are stored; renaming one makes the player's saved choice read as
// the default, on.
constexpr const char* kMusicOn = "_MusicOn";
constexpr const char* kSoundOn = "_SoundOn";
constexpr const char* kVibrationOn = "_VibrationOn";

engine::Ref<AudioMgr>& Live() {
  static engine::Ref<AudioMgr> live;
  return live;
}

// A source still in use by nobody but the manager: stopped, not on its way out.
bool IsFree(const AudioMgr::SourceRef& source) {
  return source && !source->IsDestroying() && !source->isPlaying();
}

// Clip, loop and volume for a new play, from the start and at the normal pitch: a caller may have
// raised the pitch of the sound the source played before.
void Prepare(engine::AudioSource& source, std::shared_ptr<engine::AudioClip> clip, bool loop, float volume) {
  source.playOnAwake = false;
  source.SetClip(std::move(clip));
  source.SetLoop(loop);
  source.SetVolume(volume);
  source.SetPitch(1);
}

}  // namespace

AudioMgr* AudioMgr::Instance() { return Live().Get(); }

bool AudioMgr::MusicOn() const { return CommonPrefsMgr::Instance().GetBool(kMusicOn, true); }

void AudioMgr::SetMusicOn(bool on) {
  CommonPrefsMgr::Instance().SetBool(kMusicOn, on);
  if (m_BgmSource) m_BgmSource->SetMute(!on);
}

bool AudioMgr::SoundOn() const { return CommonPrefsMgr::Instance().GetBool(kSoundOn, true); }

void AudioMgr::SetSoundOn(bool on) {
  CommonPrefsMgr::Instance().SetBool(kSoundOn, on);
  // Runs for both values: switching on also drops sources that PlayClip, which does not ask the
  // switch, started meanwhile.
  ReleaseEffectSources();
}

bool AudioMgr::VibrationOn() const { return CommonPrefsMgr::Instance().GetBool(kVibrationOn, true); }

void AudioMgr::SetVibrationOn(bool on) { CommonPrefsMgr::Instance().SetBool(kVibrationOn, on); }

std::shared_ptr<AudioCfg> AudioMgr::RowOf(int id) {
  const int key = id == 0 ? 1 : id;
  std::shared_ptr<AudioCfg> row = ConfigMgr::Instance().GetConfig<AudioCfg>(key);
  if (!row) engine::Log::Error("no clip id=" + std::to_string(id));
  return row;
}

AudioMgr::SourceRef AudioMgr::PlayClipById(int id) {
  if (id < 0 || !SoundOn()) return {};
  std::shared_ptr<AudioCfg> row = RowOf(id);
  if (!row) return {};
  return PlayRow(*row, row->Path());
}

AudioMgr::SourceRef AudioMgr::PlayClipByIdAndIndex(int id, int index) {
  if (id < 0 || !SoundOn()) return {};
  std::shared_ptr<AudioCfg> row = RowOf(id);
  if (!row) return {};
  // A path of "hit_{0}" with index 3 loads "Audio/hit_3".
  return PlayRow(*row, engine::Format(row->Path(), index));
}

AudioMgr::SourceRef AudioMgr::PlayRow(const AudioCfg& row, const std::string& clipName) {
  std::shared_ptr<engine::AudioClip> clip = ResMgr::Instance().LoadClip("Audio/" + clipName);
  if (!clip) {
    engine::Log::Error(engine::Format("Play clip null: {0}", clipName));
    return {};
  }
  if (row.SourceId() != 0) return PlayInGroup(row, std::move(clip));
  return PlayClip(std::move(clip), row.Loop(), row.Volume());
}

AudioMgr::SourceRef AudioMgr::PlayClip(std::shared_ptr<engine::AudioClip> clip, bool loop, float volume) {
  engine::AudioSource* source = nullptr;
  // The first free source in list order is reused. With two sources playing and a third idle the
  // third is taken; with all three playing a fourth is appended.
  for (const SourceRef& listed : m_SourceList) {
    if (IsFree(listed)) {
      source = listed.Get();
      break;
    }
  }
  if (source == nullptr) {
    source = NewSource();
    m_SourceList.emplace_back(source);
  }
  Prepare(*source, std::move(clip), loop, volume);
  source->Play();
  return source;
}

AudioMgr::SourceRef AudioMgr::PlayInGroup(const AudioCfg& row, std::shared_ptr<engine::AudioClip> clip) {
  // For a group not seen before, operator[] inserts an empty handle, which the next line fills;
  // being a reference, it updates the map entry itself.
  SourceRef& group = m_SourceGroup[row.SourceId()];
  if (!group || group->IsDestroying()) group = NewSource();
  // The caller gets the source of the sound already playing, not of a new one. Without Skip the
  // new clip replaces it and starts from 0.
  if (group->isPlaying() && row.Skip()) return group;
  Prepare(*group, std::move(clip), row.Loop(), row.Volume());
  group->SetTime(0);
  group->Play();
  return group;
}

void AudioMgr::StopClipById(int id) {
  // With sound off there is nothing to stop: switching it off released the groups, and plays by id
  // are refused meanwhile.
  if (id < 0 || !SoundOn()) return;
  std::shared_ptr<AudioCfg> row = RowOf(id);
  if (!row) return;
  if (row->SourceId() == 0) {
    engine::Log::Error("stop clip of sourceId 0");
    return;
  }
  // Looked up with find, so that stopping a group that never played adds no empty entry.
  auto group = m_SourceGroup.find(row->SourceId());
  if (group != m_SourceGroup.end() && group->second) group->second->Stop();
}

void AudioMgr::PlayBGM(int id) {
  if (id < 0) return;
  SourceRef music = GetPlayBgm();
  bgmId_ = id;
  std::shared_ptr<AudioCfg> row = ConfigMgr::Instance().GetConfig<AudioCfg>(id);
  if (!row) return;
  std::shared_ptr<engine::AudioClip> clip = ResMgr::Instance().LoadClip("Audio/" + row->Path());
  if (!clip) {
    engine::Log::Error(engine::Format("Play clip null: {0}", row->Path()));
    return;
  }
  // Reached only with a clip in hand, so a missing row or clip leaves the earlier music playing.
  Prepare(*music, std::move(clip), row->Loop(), row->Volume());
  // Music starts even while switched off, only muted, so SetMusicOn(true) can make it heard
  // midway. Muting before Play keeps its first moments silent.
  music->SetMute(!MusicOn());
  music->Play();
}

AudioMgr::SourceRef AudioMgr::GetPlayBgm() {
  if (!m_BgmSource || m_BgmSource->IsDestroying()) m_BgmSource = NewSource();
  return m_BgmSource;
}

void AudioMgr::MuteBGM() {
  if (m_BgmSource) m_BgmSource->SetMute(true);
}

void AudioMgr::PlayBGM() {
  if (m_BgmSource) m_BgmSource->SetMute(false);
}

void AudioMgr::StopBGM() {
  // A dropped music source would play on where nothing reaches it: it is stopped and released.
  Release(m_BgmSource);
  // The component lives until the end of the frame, so without the reset the handle would still
  // lead to it.
  m_BgmSource.Reset();
}

void AudioMgr::MuteSound(bool /*mute*/) { ReleaseEffectSources(); }

void AudioMgr::Vibrate(std::int64_t milliseconds) {
  if (VibrationOn()) Vibration::Vibrate(milliseconds);
}

void AudioMgr::CleanNoUseSource() {
  // The predicate also does the releasing; handles whose source is already gone are dropped here
  // too, as Release ignores them.
  std::erase_if(m_SourceList, [](const SourceRef& source) {
    if (source && source->isPlaying()) return false;
    Release(source);
    return true;
  });
  std::erase_if(m_SourceGroup, [](const auto& group) {
    if (group.second && group.second->isPlaying()) return false;
    Release(group.second);
    return true;
  });
  if (m_BgmSource && !m_BgmSource->isPlaying()) {
    Release(m_BgmSource);
    m_BgmSource.Reset();
    bgmId_ = 0;
  }
}

void AudioMgr::ReleaseEffectSources() {
  // Released before the lists are cleared, because dropping a weak handle alone would leave its
  // source playing.
  for (const SourceRef& source : m_SourceList) Release(source);
  for (const auto& [id, source] : m_SourceGroup) Release(source);
  m_SourceList.clear();
  m_SourceGroup.clear();
}

void AudioMgr::Release(const SourceRef& source) {
  if (!source) return;
  // Silent now, gone at the end of the frame; every handle to it then reads empty.
  source->Stop();
  // Destroys the one component, not the object it shares with the manager and the other sources.
  engine::GameObject::Destroy(source.Get());
}

engine::AudioSource* AudioMgr::NewSource() {
  engine::AudioSource* source = gameObject()->AddComponent<engine::AudioSource>();
  source->playOnAwake = false;
  return source;
}

void AudioMgr::Awake() {
  // A second manager, such as one from a scene loaded again, removes itself and leaves the first
  // in place. It returns before touching Live().
  if (AudioMgr* live = Instance(); live != nullptr && live != this) {
    engine::GameObject::Destroy(gameObject());
    return;
  }
  Live() = this;
  engine::GameObject::DontDestroyOnLoad(gameObject());
}

void AudioMgr::Start() {
  // A duplicate may still get here before its destruction takes effect; it must not start a second
  // timer.
  if (Instance() != this) return;
  InvokeRepeating([this] { CleanNoUseSource(); }, kCleanInterval, kCleanInterval);
}

void AudioMgr::OnDestroy() {
  // A duplicate being destroyed must not clear the handle to the live manager.
  if (Instance() == this) Live().Reset();
}
