#pragma once
// The buttons' one way to the audio manager: plays and stops audio rows for clicks and long
// presses. Plays nothing while no audio manager exists.
#include "engine/audio/audio_source.h"
#include "engine/core/ref.h"

namespace ButtonSound {

using Source = engine::Ref<engine::AudioSource>;

/// Plays an audio row (0 stands for row 1, a negative id plays nothing); empty when nothing plays.
Source Play(int id);
/// Stops a source handed out by Play when it still plays.
void Stop(const Source& source);

}  // namespace ButtonSound
