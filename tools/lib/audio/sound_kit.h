#pragma once
// The game's synthesised sound clips, each made the same way on every run.
#include <optional>
#include <span>
#include <string_view>

#include "tools/lib/audio/wav.h"

namespace tools {

struct SoundClip {
  /// File name without ".wav", as the audio table names clips.
  std::string_view name;
  /// Made to repeat without a seam; the others start and end at silence.
  bool loops;
  Samples (*make)();
};

/// Every clip of the kit: click, pour, bottle_full, level_win, chest_open, coins, error.
std::span<const SoundClip> SoundKit();

/// The samples of the named clip, or none for a name the kit lacks.
std::optional<Samples> MakeSound(std::string_view name);

}  // namespace tools
