// Built-in tables: the bytes as shipped (scrambled UTF-16) and, scrambled here first, any text as a
// table of rows.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/scramble.h"
#include "engine/base/utf.h"
#include "framework/core/config_mgr.h"
#include "framework/luckydraw/lucky_dog_cfg.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static constexpr std::u16string_view kKey = u"fuzzkeys";
  static ConfigMgr tables([](const std::string&) -> std::optional<std::string> { return std::nullopt; },
                          std::u16string(kKey));
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  (void)tables.DecryptJsonMapperToObject<LuckyDogCfg>(input);
  const engine::Bytes scrambled = engine::Utf16ToLeBytes(engine::ScrambleText(engine::Utf8ToUtf16(input), kKey));
  (void)tables.DecryptJsonMapperToObject<LuckyDogCfg>(engine::ToText(scrambled));
  return 0;
}
