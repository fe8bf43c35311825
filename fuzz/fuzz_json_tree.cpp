// The tree parser and the pull reader must agree on every text, and a parsed tree must survive
// being written and read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/base/json.h"
#include "engine/base/json_text_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const engine::Result<engine::Json> tree = engine::ParseJson(text);
  engine::JsonTextReader reader(text);
  reader.ReadWhole([] {});
  if (tree.Ok() != !reader.Failed()) std::abort();
  if (!tree.Ok()) return 0;
  const engine::Result<engine::Json> again = engine::ParseJson(engine::ToCompactJson(tree.Value()));
  if (!again.Ok() || again.Value() != tree.Value()) std::abort();
  return 0;
}
