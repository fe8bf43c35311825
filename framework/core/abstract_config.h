#pragma once
// The common base of config-table rows. A record type names its table and its JSON fields:
//   class AudioCfg : public AbstractConfig {
//    public:
//     static constexpr std::string_view kTableName = "AudioCfg";
//     int Key() const override { return key; }
//     int key = 0;
//     std::string name;
//     BRIMFUL_JSON_FIELDS(AudioCfg, key, name)
//   };
#include <concepts>
#include <functional>
#include <string_view>

#include "engine/base/json_record.h"

/// One row of a config table.
class IConfig {
 public:
  virtual ~IConfig() = default;
  /// The row's id.
  virtual int Key() const = 0;
  /// Runs on each row once it has been read.
  virtual void OnComplete() = 0;
};

class AbstractConfig : public IConfig {
 public:
  int Key() const override = 0;
  void OnComplete() override {}
};

/// Selects rows for ConfigMgr::GetAllConfig.
using ConfigFilterDelegate = std::function<bool(const IConfig&)>;

/// A row type ConfigMgr can load: a default-constructible IConfig with JSON fields and a table name.
template <class T>
concept ConfigRecord = std::derived_from<T, IConfig> && std::default_initializable<T> && engine::JsonRecord<T> &&
                       requires {
                         { T::kTableName } -> std::convertible_to<std::string_view>;
                       };
