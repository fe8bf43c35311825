// Sound files from the assets: any bytes are decoded or refused, within the samples they hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/audio/wav.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const engine::Result<engine::PcmSound> sound = engine::DecodeWav(engine::BytesView(data, size));
  if (sound.Ok() && sound.Value().samples.size() * sizeof(std::int16_t) > size) std::abort();
  return 0;
}
