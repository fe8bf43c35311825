#pragma once

namespace engine {

/// Registers AudioSource for templates and the loader of {"asset": "Audio/..."} clip fields.
void RegisterAudioComponents();

}  // namespace engine
