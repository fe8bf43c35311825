#pragma once
// The OpenAL output that audio sources play on. One device serves the run; it opens on the first
// play. Headless runs use OpenAL Soft's null output (ALSOFT_DRIVERS=null). When no device opens,
// sources go on keeping their playing state and time without sound.
#include <memory>
#include <string>

namespace engine {

class AudioDevice {
 public:
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;
  ~AudioDevice();

  /// Opens the named output (empty: the default) with its own context; nullptr and a logged warning
  /// when it cannot be opened.
  static std::shared_ptr<AudioDevice> Open(const std::string& name = {});
  /// The device sources play on, opened on first use; nullptr when none could be opened.
  static std::shared_ptr<AudioDevice> Shared();
  /// Replaces the shared device; nullptr makes every later play silent.
  static void SetShared(std::shared_ptr<AudioDevice> device);

  /// Makes this device's context the one OpenAL calls go to.
  void MakeCurrent() const;

 private:
  AudioDevice(void* device, void* context) : device_(device), context_(context) {}

  void* device_;
  void* context_;
};

}  // namespace engine
