#include "tools/lib/table_scrambler.h"

#include <algorithm>

#include "engine/base/json.h"
#include "engine/base/scramble.h"
#include "engine/base/utf.h"

namespace tools {

bool IsValidScrambleKey(std::string_view key) {
  return key.size() == 8 && std::all_of(key.begin(), key.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

engine::Result<engine::Bytes> ScrambleTable(std::string_view json, std::string_view key) {
  if (engine::Result<engine::Json> parsed = engine::ParseJson(json); !parsed.Ok()) return engine::Fail(parsed.ErrorText());
  return engine::Utf16ToLeBytes(engine::ScrambleText(engine::Utf8ToUtf16(json), engine::Utf8ToUtf16(key)));
}

}  // namespace tools
