#pragma once
// One row of the A/B table "AbTestCfg": a value for every install and one for classified installs.
#include <string>
#include <string_view>

#include "engine/base/json_record.h"
#include "framework/core/abstract_config.h"

namespace NetLayer {

/// A row of the A/B table (see the file's head).
class AbTestCfg : public AbstractConfig {
 public:
  static constexpr std::string_view kTableName = "AbTestCfg";
  int Key() const override { return key; }
  /// Picks Data once the row is read.
  void OnComplete() override;

  int key = 0;
  /// The value for every install.
  std::string data0;
  /// The value for an install the attribution classified (user type above 0); "" for none.
  std::string data1;
  BRIMFUL_JSON_FIELDS(AbTestCfg, key, data0, data1)

  /// data1 when it is set and the install is classified, else data0.
  std::string Data;
};

}  // namespace NetLayer
