/*
 * Turns scrambled table assets into row texts, keeps the loaded tables by name and answers message
 * lookups; the header's templates do the typed part. A built-in table goes from loader_ through
 * DecryptJson to SplitRows, and each row text is then parsed on its own. Row texts are views into
 * the descrambled string, so that string has to outlive the parsing. A table that fails on the way
 * is still stored, empty, so later lookups find it and do not load it again.
 */
#include "framework/core/config_mgr.h"

#include <brimful/scramble_key.h>

#include "engine/base/bytes.h"
#include "engine/base/format.h"
#include "engine/base/json_text_reader.h"
#include "engine/base/log.h"
#include "engine/base/scramble.h"
#include "engine/base/utf.h"
#include "framework/core/app_face.h"
#include "framework/core/res_mgr.h"

namespace {
constexpr std::string_view kDataFolder = "Data/";

std::string Text(std::string_view a, std::string_view b = {}, std::string_view c = {}, std::string_view d = {}) {
  std::string text;
  text.reserve(a.size() + b.size() + c.size() + d.size());
  return text.append(a).append(b).append(c).append(d);
}
}  // namespace

ConfigMgr& ConfigMgr::Instance() {
  // The constructor already calls the loader for the message table, so ResMgr must be able to
  // serve data by the first call here.
  static ConfigMgr instance(ResourceFolder(), std::u16string(brimful::kScrambleKey));
  return instance;
}

ConfigMgr::DataLoader ConfigMgr::ResourceFolder() {
  return [](const std::string& path) -> std::optional<std::string> {
    std::shared_ptr<engine::TextAsset> asset = ResMgr::Instance().LoadData(path);
    if (!asset) return std::nullopt;
    return asset->text();
  };
}

// Both members must be set before the body runs, since InitMessageConfig reads through loader_ and
// descrambles with scrambleKey_.
ConfigMgr::ConfigMgr(DataLoader loader, std::u16string scrambleKey)
    : loader_(std::move(loader)), scrambleKey_(std::move(scrambleKey)) {
  InitMessageConfig();
}

engine::Result<std::string> ConfigMgr::DecryptJson(std::string_view text) const {
  // The XOR works on 16-bit units, so the bytes are paired first (6 bytes give 3 units) and UTF-8
  // is made only from the descrambled result.
  engine::Result<std::u16string> units = engine::Utf16FromLeBytes(engine::AsBytes(text));
  if (!units.Ok()) return engine::Fail(units.ErrorText());
  return engine::Utf16ToUtf8(TextDecrypt(*units, scrambleKey_));
}

std::u16string ConfigMgr::TextDecrypt(std::u16string_view msg, std::u16string_view secretKey) {
  // XOR undoes itself, so this both scrambles and descrambles: 0x005B with key unit 0x0011 gives
  // 0x004A, and 0x004A with 0x0011 gives 0x005B again.
  return engine::ScrambleText(msg, secretKey);
}

std::optional<std::string> ConfigMgr::LoadFile(std::string_view tableName) const {
  const std::string path = Text(kDataFolder, tableName);
  // Calling an empty std::function throws, so a manager without a loader reports a missing file
  // instead.
  std::optional<std::string> text = loader_ ? loader_(path) : std::nullopt;
  if (!text) engine::Log::Error(Text("load json config file fail! path=", path));
  return text;
}

const ConfigMgr::ConfigTable* ConfigMgr::FindTable(std::string_view tableName) const {
  auto found = m_AllCfgMapping.find(tableName);
  return found == m_AllCfgMapping.end() ? nullptr : &found->second;
}

const ConfigMgr::ConfigTable& ConfigMgr::StoreTable(std::string_view tableName, ConfigTable table) {
  // An emplace alone would keep the old table under an existing name, so a replacement is assigned
  // in place. Rows handed out earlier live on through their shared_ptr.
  auto found = m_AllCfgMapping.find(tableName);
  if (found != m_AllCfgMapping.end()) {
    found->second = std::move(table);
    return found->second;
  }
  return m_AllCfgMapping.emplace(std::string(tableName), std::move(table)).first->second;
}

std::optional<std::string> ConfigMgr::ReadBuiltInText(std::string_view tableName,
                                                      std::optional<std::string_view> scrambled) const {
  // Declared outside the branch because `scrambled` becomes a view into it and is still read by
  // DecryptJson below.
  std::optional<std::string> file;
  if (!scrambled) {
    file = LoadFile(tableName);
    if (!file) return std::nullopt;
    scrambled = *file;
  }
  engine::Result<std::string> plain = DecryptJson(*scrambled);
  if (!plain.Ok()) {
    engine::Log::Error(Text(tableName, ".json is not a JSON array of rows; the table is empty: ", plain.ErrorText()));
    return std::nullopt;
  }
  return std::move(*plain);
}

std::vector<std::string_view> ConfigMgr::BuiltInRows(std::string_view tableName,
                                                     const std::optional<std::string>& plain) {
  // The missing text was already logged by ReadBuiltInText, so nothing more is logged here.
  if (!plain) return {};
  std::optional<std::vector<std::string_view>> rows = SplitRows(*plain);
  if (!rows) {
    engine::Log::Error(Text(tableName, ".json is not a JSON array of rows; the table is empty"));
    return {};
  }
  return std::move(*rows);
}

// The text [{"Id":1},{"Id":2}] gives the two views {"Id":1} and {"Id":2}. An empty array gives an
// empty list, not none, while one element that is not an object rejects the whole text, including
// rows captured before it.
std::optional<std::vector<std::string_view>> ConfigMgr::SplitRows(std::string_view plain) {
  std::vector<std::string_view> rows;
  engine::JsonTextReader reader(plain);
  reader.ReadWhole([&] {
    if (reader.Peek() != engine::JsonKind::Array) return reader.Fail("not an array");
    reader.ReadArray([&](size_t) {
      if (reader.Peek() != engine::JsonKind::Object) return reader.Fail("a row is not an object");
      rows.push_back(reader.CaptureValue());
    });
  });
  if (reader.Failed()) return std::nullopt;
  return rows;
}

void ConfigMgr::InitMessageConfig(std::string_view json) {
  // Owns the descrambled text that `json` and the row views point into until the loop ends.
  std::string plain;
  if (json.empty()) {
    std::optional<std::string> file = LoadFile(MessageCfg::kTableName);
    if (!file || file->empty()) {
      engine::Log::Error("没有配置Message表");
      return;
    }
    engine::Result<std::string> descrambled = DecryptJson(*file);
    if (!descrambled.Ok()) {
      engine::Log::Error(Text("MessageCfg.json: ", descrambled.ErrorText()));
      return;
    }
    plain = std::move(*descrambled);
    json = plain;
  }
  std::optional<std::vector<std::string_view>> rows = SplitRows(json);
  if (!rows) {
    engine::Log::Error("MessageCfg.json is not a JSON array of rows; no messages were added");
    return;
  }
  // Rows are added to what the map already holds, so on a repeated call the keys of earlier calls
  // win too.
  for (std::string_view element : *rows) {
    engine::JsonProblems problems;
    engine::Result<MessageCfg> row = engine::FromJsonText<MessageCfg>(element, &problems);
    LogProblems(MessageCfg::kTableName, problems);
    // An unreadable message row is dropped, unlike in ReadRow, which puts a default row in its
    // place.
    if (!row.Ok()) continue;
    // Copied out first because the row is moved in the emplace and the key is still needed for the
    // log.
    const std::string key = row->Key();
    if (!m_MessageMapping.emplace(key, std::move(*row)).second) {
      engine::Log::Error(Text("MessageCfg.json中，key=", key, "，有重复"));
    }
  }
}

const MessageCfg* ConfigMgr::GetMessageCfg(std::string_view key) const {
  if (key.empty()) {
    engine::Log::Error("key不能为空");
    return nullptr;
  }
  auto found = m_MessageMapping.find(key);
  if (found == m_MessageMapping.end()) {
    engine::Log::Error(Text("MessageCfg.json中，key=", key, "，不存在"));
    return nullptr;
  }
  return &found->second;
}

std::string ConfigMgr::GetMessage(const std::string& key) const {
  // Asks the face directly, without looking in m_MessageMapping itself.
  return Common::AppFace::Instance().GetLanguageMessage(key);
}

std::string ConfigMgr::GetMessageFormat(const std::string& key, std::initializer_list<engine::FormatArg> args) const {
  return engine::FormatWith(GetMessage(key), args);
}

void ConfigMgr::LogDuplicate(std::string_view tableName, int key) {
  engine::Log::Error(Text(tableName, ".json中，id=", std::to_string(key), "，有重复"));
}

void ConfigMgr::LogMissingRow(std::string_view tableName, int key) {
  engine::Log::Error(Text("表", tableName, "上没有此数据", std::to_string(key)));
}

void ConfigMgr::LogInjected(std::string_view tableName, int key) {
  engine::Log::Error(Text(tableName, ".json中，id=", std::to_string(key), "，注入新数据"));
}

void ConfigMgr::LogBadInjection(std::string_view tableName, std::string_view json) {
  engine::Log::Error(Text(tableName, "注入数据源有误:\"", json, "\""));
}

// Reported by HoldsType, whose check protects the static_pointer_cast from IConfig to T, which
// does not verify the type itself.
void ConfigMgr::LogWrongType(std::string_view tableName) {
  engine::Log::Error(Text("table ", tableName, " was loaded with another record type"));
}

void ConfigMgr::LogProblems(std::string_view tableName, const engine::JsonProblems& problems) {
  for (const std::string& problem : problems) engine::Log::Warning(Text(tableName, ".json: ", problem));
}
