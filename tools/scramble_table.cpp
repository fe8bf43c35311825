// scramble_table KEY IN.json OUT: writes the scrambled resource of one plain JSON table.
#include <cstdio>
#include <string>

#include "tools/lib/file_io.h"
#include "tools/lib/table_scrambler.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s KEY IN.json OUT\n", argv[0]);
    return 2;
  }
  const std::string key = argv[1], in = argv[2], out = argv[3];
  if (!tools::IsValidScrambleKey(key)) {
    std::fprintf(stderr, "%s: the scramble key must be eight lowercase ASCII letters\n", in.c_str());
    return 1;
  }
  const engine::Result<std::string> json = tools::ReadFile(in);
  if (!json) {
    std::fprintf(stderr, "%s: %s\n", in.c_str(), json.ErrorText().c_str());
    return 1;
  }
  const engine::Result<engine::Bytes> table = tools::ScrambleTable(*json, key);
  if (!table) {
    std::fprintf(stderr, "%s: not valid JSON: %s\n", in.c_str(), table.ErrorText().c_str());
    return 1;
  }
  if (const engine::Status written = tools::WriteFile(out, *table); !written) {
    std::fprintf(stderr, "%s: %s\n", in.c_str(), written.ErrorText().c_str());
    return 1;
  }
  return 0;
}
