// make_sounds OUTDIR NAME...: writes OUTDIR/NAME.wav for each named clip of the sound kit.
#include <cstdio>
#include <string>

#include "tools/lib/audio/sound_kit.h"
#include "tools/lib/file_io.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUTDIR NAME...\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  for (int i = 2; i < argc; ++i) {
    const std::optional<tools::Samples> samples = tools::MakeSound(argv[i]);
    if (!samples) {
      std::fprintf(stderr, "the sound kit has no clip \"%s\"\n", argv[i]);
      return 1;
    }
    if (const engine::Status written = tools::WriteFile(dir + "/" + argv[i] + ".wav", tools::EncodeWav(*samples)); !written) {
      std::fprintf(stderr, "%s\n", written.ErrorText().c_str());
      return 1;
    }
  }
  return 0;
}
