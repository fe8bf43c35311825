#include "engine/audio/audio_device.h"

#include <AL/al.h>
#include <AL/alc.h>

#include "engine/base/log.h"

namespace engine {
namespace {

struct SharedState {
  bool tried = false;
  std::shared_ptr<AudioDevice> device;
};

SharedState& State() {
  static SharedState state;
  return state;
}

}  // namespace

AudioDevice::~AudioDevice() {
  auto* context = static_cast<ALCcontext*>(context_);
  if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
  alcDestroyContext(context);
  alcCloseDevice(static_cast<ALCdevice*>(device_));
}

std::shared_ptr<AudioDevice> AudioDevice::Open(const std::string& name) {
  ALCdevice* device = alcOpenDevice(name.empty() ? nullptr : name.c_str());
  if (!device) {
    Log::Warning("no audio output" + (name.empty() ? std::string() : " \"" + name + "\"") + "; sounds stay silent");
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context) {
    Log::Warning("the audio output gave no context; sounds stay silent");
    alcCloseDevice(device);
    return nullptr;
  }
  std::shared_ptr<AudioDevice> opened(new AudioDevice(device, context));
  opened->MakeCurrent();
  return opened;
}

std::shared_ptr<AudioDevice> AudioDevice::Shared() {
  SharedState& state = State();
  if (!state.tried) {
    state.tried = true;
    state.device = Open();
  }
  return state.device;
}

void AudioDevice::SetShared(std::shared_ptr<AudioDevice> device) {
  State().tried = true;
  State().device = std::move(device);
  if (State().device) State().device->MakeCurrent();
}

void AudioDevice::MakeCurrent() const {
  auto* context = static_cast<ALCcontext*>(context_);
  if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
}

}  // namespace engine
