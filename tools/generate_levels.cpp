// generate_levels OUT.json [SEED]: writes the level list; the build keeps a committed copy in data/.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/lib/file_io.h"
#include "tools/lib/puzzle/level_generator.h"

// Generates a level list from the default seed or a decimal one, then serialises and writes it.
// The output path is touched only once generation has succeeded, so a seed without a list leaves
// an existing file alone. Exit codes are 2 for a wrong argument count and 1 for other failures.
int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s OUT.json [SEED]\n", argv[0]);
    return 2;
  }
  const uint64_t seed = argc == 3 ? std::strtoull(argv[2], nullptr, 10) : tools::kDefaultLevelSeed;
  const auto levels = tools::GenerateLevelList(seed, tools::kLevelCount);
  if (!levels) {
    std::fprintf(stderr, "no level list for seed %llu\n", static_cast<unsigned long long>(seed));
    return 1;
  }
  if (const engine::Status written = tools::WriteFile(argv[1], engine::AsBytes(tools::WriteLevelList(*levels))); !written) {
    std::fprintf(stderr, "%s\n", written.ErrorText().c_str());
    return 1;
  }
  return 0;
}
