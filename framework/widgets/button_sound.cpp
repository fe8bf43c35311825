/*
 * Play looks the manager up on each call, while Stop acts on the source itself and needs no
 * manager.
 */
#include "framework/widgets/button_sound.h"

#include "framework/core/audio_mgr.h"

namespace ButtonSound {

Source Play(int id) {
  AudioMgr* audio = AudioMgr::Instance();
  return audio ? audio->PlayClipById(id) : Source();
}

void Stop(const Source& source) {
  if (source && source->isPlaying()) source->Stop();
}

}  // namespace ButtonSound
