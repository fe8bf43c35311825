#pragma once
// Plays every sound from rows of the audio table and keeps the player's music, sound and vibration
// switches in the preference store. One manager lives on a kept scene object; its sources are
// components of that object: effects take the first free source of a growing list, or the one
// source of the row's group; music has a source of its own. Idle sources are released every 10
// seconds of game time. Sources are handed out as weak handles, so a caller's handle reads empty
// once the manager has released that source. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

class AudioCfg;

class AudioMgr : public engine::Behaviour {
 public:
  using SourceRef = engine::Ref<engine::AudioSource>;

  /// Seconds of game time between two releases of idle sources.
  static constexpr float kCleanInterval = 10;

  /// The live manager, or nullptr when none exists.
  static AudioMgr* Instance();

  // The stored switches; all default to on. Setting takes effect at once for new plays.
  bool MusicOn() const;
  /// Stores the switch and unmutes (on) or mutes (off) the music, which keeps playing.
  void SetMusicOn(bool on);
  bool SoundOn() const;
  /// Stores the switch and releases every effect source, silencing what plays; music is left alone.
  void SetSoundOn(bool on);
  bool VibrationOn() const;
  void SetVibrationOn(bool on);

  /// Plays a row (0 stands for row 1); empty when sound is off, the id is negative, or the row or
  /// its clip is missing.
  SourceRef PlayClipById(int id);
  /// The same for a row whose name is a format with one placeholder, filled with `index`.
  SourceRef PlayClipByIdAndIndex(int id, int index);
  /// Stops the source of a grouped row.
  void StopClipById(int id);
  /// Plays a clip on a free source, made when every source is playing.
  SourceRef PlayClip(std::shared_ptr<engine::AudioClip> clip, bool loop, float volume);

  /// Starts music from a row (no mapping of 0); muted while music is off.
  void PlayBGM(int id);
  /// The music source, made when there is none.
  SourceRef GetPlayBgm();
  /// Mutes the music; PlayBGM() unmutes it.
  void MuteBGM();
  /// Unmutes the music.
  void PlayBGM();
  /// Stops the music and lets its source go; a later PlayBGM(id) makes a new one.
  void StopBGM();
  /// The row id of the music last started; 0 once the clean-up released finished music.
  int BgmId() const { return bgmId_; }

  /// Releases every effect source, whatever `mute` says.
  void MuteSound(bool mute);
  /// Vibrates when vibration is on.
  void Vibrate(std::int64_t milliseconds);

  /// Releases every source that is not playing (a muted source that plays counts as playing).
  void CleanNoUseSource();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // The row of an id (0 stands for 1), or nullptr; logs a missing row.
  static std::shared_ptr<AudioCfg> RowOf(int id);
  SourceRef PlayRow(const AudioCfg& row, const std::string& clipName);
  SourceRef PlayInGroup(const AudioCfg& row, std::shared_ptr<engine::AudioClip> clip);
  engine::AudioSource* NewSource();
  void ReleaseEffectSources();
  static void Release(const SourceRef& source);

  std::vector<SourceRef> m_SourceList;
  std::map<int, SourceRef> m_SourceGroup;
  SourceRef m_BgmSource;
  int bgmId_ = 0;
};
