#pragma once
// One row of the audio table: a clip under "Audio/", how loud it plays, whether it repeats, and the
// source group it shares (0: none, it plays on any free source).
#include <string>
#include <string_view>

#include "framework/core/abstract_config.h"

/// What a row is for; a label only.
enum class EAudioType { BG = 0, UI = 1, Scene = 2 };

class AudioCfg : public AbstractConfig {
 public:
  static constexpr std::string_view kTableName = "AudioCfg";

  int Key() const override { return key; }
  /// The clip's name under "Audio/"; for indexed plays a format with one placeholder ({0}).
  const std::string& Path() const { return name; }
  EAudioType Type() const { return type; }
  /// The source volume, 0 to 1.
  float Volume() const { return static_cast<float>(volume) / 100.0f; }
  bool Loop() const { return loop; }
  /// The source group; 0 means none.
  int SourceId() const { return source; }
  /// In a group: a play while the group's source still plays is dropped.
  bool Skip() const { return skip; }

  BRIMFUL_JSON_FIELDS(AudioCfg, key, name, type, volume, loop, source, skip)

 private:
  int key = 0;
  std::string name;
  EAudioType type = EAudioType::UI;
  int volume = 100;
  bool loop = false;
  int source = 0;
  bool skip = false;
};
