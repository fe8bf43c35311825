#pragma once
// One shop skin: a bottle (type 1) or a background (type 2).
#include <memory>
#include <string>
#include <string_view>

#include "framework/core/abstract_config.h"

namespace Tarnvale::Cfg {

class TarnwickCfg : public AbstractConfig {
 public:
  static constexpr std::string_view kTableName = "TarnwickCfg";
  static constexpr int kBottle = 1;
  static constexpr int kBackground = 2;

  int Key() const override { return key; }

  /// The skin id that the shop keys and the stored skin choices use.
  int Id() const { return id; }
  /// 1 marks the default skin of its type.
  int Def() const { return def; }
  int Type() const { return type; }
  /// Price in coins.
  int Need() const { return need; }
  /// The shop icon sprite of a bottle skin, the texture path of a background.
  const std::string& ResName() const { return resName; }
  /// Carried by the table; read by nothing.
  const std::string& ResNameMask() const { return resNameMask; }

  /// The id of the first default row of the type; 101 for bottles and 201 for any other type
  /// when the table has none.
  static int GetDefId(int type);
  /// The first row with that skin id, or none.
  static std::shared_ptr<TarnwickCfg> GetCfg(int id);

  BRIMFUL_JSON_FIELDS(TarnwickCfg, key, id, def, type, need, resName, resNameMask)

 private:
  int key = 0;
  int id = 0;
  int def = 0;
  int type = 0;
  int need = 0;
  std::string resName;
  std::string resNameMask;
};

}  // namespace Tarnvale::Cfg
