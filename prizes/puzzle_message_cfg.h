#pragma once
// One localised text of the prize puzzle: the default text and one column per language.
#include <string>
#include <string_view>

#include "framework/core/abstract_config.h"

namespace PrizeGame::Data {

class PuzzleMessageCfg : public AbstractConfig {
 public:
  static constexpr std::string_view kTableName = "PuzzleMessageCfg";
  int Key() const override { return key; }

  int key = 0;
  std::string message;
  std::string cn;
  std::string cn_sc;
  std::string cn_tr;
  std::string de;
  std::string fr;
  std::string es;
  std::string pt;
  std::string jp;
  std::string ru;
  std::string th;
  std::string idn;
  std::string eg;
  std::string ir;

  BRIMFUL_JSON_FIELDS(PuzzleMessageCfg, key, message, cn, cn_sc, cn_tr, de, fr, es, pt, jp, ru, th, idn, eg, ir)
};

}  // namespace PrizeGame::Data
