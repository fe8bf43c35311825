#pragma once
// The framework's plain drawable row: a weighted entry of a group that names the goods it stands for.
#include <string_view>

#include "framework/core/abstract_config.h"
#include "framework/core/i_random_cfg.h"

class RandomCfg : public AbstractConfig, public IRandomCfg {
 public:
  static constexpr std::string_view kTableName = "RandomCfg";

  int Key() const override { return key; }
  int Group() const override { return group; }
  /// The goods the row stands for; the caller looks them up.
  int GoodsId() const { return goodsId; }
  int Weight() const override { return weight; }
  bool IsSpecial() const override { return bSpecial; }
  bool IsEffective() const override { return effective; }
  /// The row's own flag, whatever row was drawn.
  bool ExtraExcludeCondition(const IRandomCfg& /*randomCfg*/) const override { return extraExcludeCondition; }

  BRIMFUL_JSON_FIELDS(RandomCfg, key, group, goodsId, weight, bSpecial, effective, extraExcludeCondition)

 private:
  int key = 0;
  int group = 0;
  int goodsId = 0;
  int weight = 0;
  bool bSpecial = false;
  bool effective = true;
  bool extraExcludeCondition = false;
};
