#pragma once
// The built-in config tables. A table is loaded on the first lookup of one of its rows: the text
// asset "Data/<table>" is descrambled, read as a JSON array of rows and indexed by each row's Key;
// it is kept for the run. Rows keep the order of their first appearance. A built-in table keeps the
// first row of a duplicated key, an injected one the last. Failures are logged and give no row.
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/format.h"
#include "engine/base/json_record.h"
#include "engine/base/result.h"
#include "engine/base/text_map.h"
#include "framework/core/abstract_config.h"
#include "framework/core/message_cfg.h"

class ConfigMgr {
 public:
  /// The text asset at a resource path ("Data/AudioCfg"), or none.
  using DataLoader = std::function<std::optional<std::string>(const std::string& path)>;

  /// The manager of the run, over the resource folder and the build's scramble key; made on first
  /// use, which also loads the message table.
  static ConfigMgr& Instance();

  /// The text assets of the resource folder, through ResMgr.
  static DataLoader ResourceFolder();

  /// A manager over another source of tables (tests, tools); loads the message table at once.
  ConfigMgr(DataLoader loader, std::u16string scrambleKey);
  ConfigMgr(const ConfigMgr&) = delete;
  ConfigMgr& operator=(const ConfigMgr&) = delete;

  /// The row of T's table with that key, or none.
  template <ConfigRecord T>
  std::shared_ptr<T> GetConfig(int key) {
    return GetConfigByTable<T>(T::kTableName, key);
  }

  /// The row with that key from the named table, or none.
  template <ConfigRecord T>
  std::shared_ptr<T> GetConfigByTable(std::string_view tableName, int key) {
    const ConfigTable& table = TableOf<T>(tableName, std::nullopt);
    if (!HoldsType<T>(table, tableName)) return nullptr;
    auto found = table.positions.find(key);
    if (found == table.positions.end()) {
      LogMissingRow(tableName, key);
      return nullptr;
    }
    return std::static_pointer_cast<T>(table.rows[found->second]);
  }

  /// Every row of the table (T's when no name is given) that the filter accepts, in table order.
  template <ConfigRecord T>
  std::vector<std::shared_ptr<T>> GetAllConfig(std::string_view tableName = {}, const ConfigFilterDelegate& filter = {}) {
    const std::string_view name = tableName.empty() ? std::string_view(T::kTableName) : tableName;
    return ListRows<T>(TableOf<T>(name, std::nullopt), name, filter);
  }

  /// The same; a table not loaded yet is read from the scrambled `text` instead of its resource.
  template <ConfigRecord T>
  std::vector<std::shared_ptr<T>> GetAllConfig(std::string_view text, std::string_view tableName,
                                               const ConfigFilterDelegate& filter = {}) {
    return ListRows<T>(TableOf<T>(tableName, text), tableName, filter);
  }

  /// Sets a table (T's when no name is given) from a plain JSON text, replacing whatever it held; of
  /// a duplicated key the last row wins, in the first row's place. A text that is not a JSON array
  /// of rows is logged and leaves the table as it was.
  template <ConfigRecord T>
  void InitCoinfig(std::string_view json, std::string_view tableName = {}) {
    const std::string_view name = tableName.empty() ? std::string_view(T::kTableName) : tableName;
    std::optional<std::vector<std::string_view>> rows = SplitRows(json);
    if (!rows) {
      LogBadInjection(name, json);
      return;
    }
    ConfigTable table{typeid(T), {}, {}};
    for (std::string_view element : *rows) {
      std::shared_ptr<T> row = ReadRow<T>(element, name);
      row->OnComplete();
      auto [place, added] = table.positions.emplace(row->Key(), table.rows.size());
      if (added) {
        table.rows.push_back(std::move(row));
      } else {
        LogInjected(name, row->Key());
        table.rows[place->second] = std::move(row);
      }
    }
    StoreTable(name, std::move(table));
  }

  /// The plain text of a scrambled table text (UTF-16LE bytes).
  engine::Result<std::string> DecryptJson(std::string_view text) const;

  /// The rows of a scrambled text, neither indexed nor completed; none when it is not a table.
  template <ConfigRecord T>
  std::vector<T> DecryptJsonMapperToObject(std::string_view text) const {
    std::vector<T> rows;
    engine::Result<std::string> plain = DecryptJson(text);
    std::optional<std::vector<std::string_view>> elements = plain.Ok() ? SplitRows(*plain) : std::nullopt;
    if (!elements) return rows;
    for (std::string_view element : *elements) rows.push_back(std::move(*ReadRow<T>(element, T::kTableName)));
    return rows;
  }

  /// The scramble step itself: unit i of msg XORed with unit i mod length of the key.
  static std::u16string TextDecrypt(std::u16string_view msg, std::u16string_view secretKey);

  /// The text asset "Data/<tableName>", or none (logged).
  std::optional<std::string> LoadFile(std::string_view tableName) const;

  /// Fills the message table: from the scrambled table "MessageCfg" when json is empty, else from
  /// json as plain JSON. Of a duplicated key the first row wins.
  void InitMessageConfig(std::string_view json = {});
  /// The message row of a key, or none (logged).
  const MessageCfg* GetMessageCfg(std::string_view key) const;
  /// The text of a message key in the current language, as the framework face answers it.
  std::string GetMessage(const std::string& key) const;
  /// GetMessage(key) with {0}, {1}, ... replaced by the arguments; an item the arguments do not
  /// fit stays as written.
  std::string GetMessageFormat(const std::string& key, std::initializer_list<engine::FormatArg> args) const;

 private:
  struct ConfigTable {
    std::type_index type;
    std::vector<std::shared_ptr<IConfig>> rows;
    std::unordered_map<int, size_t> positions;
  };

  template <ConfigRecord T>
  const ConfigTable& TableOf(std::string_view tableName, std::optional<std::string_view> scrambled) {
    if (const ConfigTable* loaded = FindTable(tableName)) return *loaded;
    return LoadConfig<T>(tableName, scrambled);
  }

  // Reads a table from its resource, or from the scrambled text when one is given.
  template <ConfigRecord T>
  const ConfigTable& LoadConfig(std::string_view tableName, std::optional<std::string_view> scrambled) {
    ConfigTable table{typeid(T), {}, {}};
    const std::optional<std::string> plain = ReadBuiltInText(tableName, scrambled);
    for (std::string_view element : BuiltInRows(tableName, plain)) {
      std::shared_ptr<T> row = ReadRow<T>(element, tableName);
      row->OnComplete();
      if (!table.positions.emplace(row->Key(), table.rows.size()).second) {
        LogDuplicate(tableName, row->Key());
        continue;
      }
      table.rows.push_back(std::move(row));
    }
    return StoreTable(tableName, std::move(table));
  }

  // A row from the JSON text of one object; members of the wrong type keep their defaults (logged).
  template <ConfigRecord T>
  static std::shared_ptr<T> ReadRow(std::string_view element, std::string_view tableName) {
    engine::JsonProblems problems;
    engine::Result<T> row = engine::FromJsonText<T>(element, &problems);
    LogProblems(tableName, problems);
    return std::make_shared<T>(row.Ok() ? std::move(*row) : T{});
  }

  template <ConfigRecord T>
  static bool HoldsType(const ConfigTable& table, std::string_view tableName) {
    if (table.type == typeid(T)) return true;
    LogWrongType(tableName);
    return false;
  }

  template <ConfigRecord T>
  static std::vector<std::shared_ptr<T>> ListRows(const ConfigTable& table, std::string_view tableName,
                                                  const ConfigFilterDelegate& filter) {
    std::vector<std::shared_ptr<T>> rows;
    if (!HoldsType<T>(table, tableName)) return rows;
    rows.reserve(table.rows.size());
    for (const std::shared_ptr<IConfig>& row : table.rows) {
      if (!filter || filter(*row)) rows.push_back(std::static_pointer_cast<T>(row));
    }
    return rows;
  }

  const ConfigTable* FindTable(std::string_view tableName) const;
  const ConfigTable& StoreTable(std::string_view tableName, ConfigTable table);
  // The plain text of a built-in table, from its resource or the given scrambled text; none when it
  // is missing or cannot be descrambled (logged).
  std::optional<std::string> ReadBuiltInText(std::string_view tableName, std::optional<std::string_view> scrambled) const;
  // The row texts of a built-in table's plain text; none when it is not a table (logged).
  static std::vector<std::string_view> BuiltInRows(std::string_view tableName, const std::optional<std::string>& plain);
  // The texts of the rows of a JSON array of objects, or none when the text is anything else.
  static std::optional<std::vector<std::string_view>> SplitRows(std::string_view plain);

  static void LogDuplicate(std::string_view tableName, int key);
  static void LogMissingRow(std::string_view tableName, int key);
  static void LogInjected(std::string_view tableName, int key);
  static void LogBadInjection(std::string_view tableName, std::string_view json);
  static void LogWrongType(std::string_view tableName);
  static void LogProblems(std::string_view tableName, const engine::JsonProblems& problems);

  DataLoader loader_;
  std::u16string scrambleKey_;
  engine::TextMap<ConfigTable> m_AllCfgMapping;
  engine::TextMap<MessageCfg> m_MessageMapping;
};
