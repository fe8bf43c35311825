/*
 * Opens OpenAL outputs and keeps one of them for the whole program. Shared opens the default
 * output when first called and returns the remembered result afterwards, while SetShared puts
 * another in its place. An AudioDevice owns its device and context together and releases both in
 * its destructor.
 */
#include "engine/audio/audio_device.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdlib>
#include <filesystem>

#include "engine/base/log.h"

namespace engine {
namespace {

// `tried` with a null device means that silence is settled, which a null pointer alone could not
// tell from "not opened yet".
struct SharedState {
  bool tried = false;
  std::shared_ptr<AudioDevice> device;
};

SharedState& State() {
  static SharedState state;
  return state;
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

// Whether a sound server or card could answer. Without one OpenAL Soft still tries each of its
// backends, and every one that fails prints lines of its own.
bool SoundOutputMayExist() {
  if (std::getenv("ALSOFT_DRIVERS") || std::getenv("PULSE_SERVER")) return true;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
    const std::string dir = runtime;
    if (Exists(dir + "/pulse/native") || Exists(dir + "/pipewire-0")) return true;
  }
  return Exists("/dev/snd") || Exists("/dev/dsp");
}

}  // namespace

AudioDevice::~AudioDevice() {
  auto* context = static_cast<ALCcontext*>(context_);
  // A context must not be current when it is destroyed, and the device can be closed only after
  // its contexts are gone.
  if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
  alcDestroyContext(context);
  alcCloseDevice(static_cast<ALCdevice*>(device_));
}

std::shared_ptr<AudioDevice> AudioDevice::Open(const std::string& name) {
  // A named output skips this check and is tried directly.
  if (name.empty() && !SoundOutputMayExist()) {
    Log::Warning("no sound device found; sounds stay silent");
    return nullptr;
  }
  ALCdevice* device = alcOpenDevice(name.empty() ? nullptr : name.c_str());
  if (!device) {
    Log::Warning("no audio output" + (name.empty() ? std::string() : " \"" + name + "\"") + "; sounds stay silent");
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context) {
    Log::Warning("the audio output gave no context; sounds stay silent");
    // No AudioDevice owns the handle yet, so it is closed by hand.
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
    // Set before opening, so a failed attempt is not repeated, nor its warning logged, on later
    // calls.
    state.tried = true;
    state.device = Open();
  }
  return state.device;
}

void AudioDevice::SetShared(std::shared_ptr<AudioDevice> device) {
  // Marks the choice as made, so Shared does not open the default output over a null device.
  State().tried = true;
  State().device = std::move(device);
  if (State().device) State().device->MakeCurrent();
}

void AudioDevice::MakeCurrent() const {
  auto* context = static_cast<ALCcontext*>(context_);
  if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
}

}  // namespace engine
