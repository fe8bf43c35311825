#pragma once
// One localised text of the prize puzzle: the default text and one column per language.
#include <string>
#include <string_view>

#include "framework/core/abstract_config.h"

namespace PrizeGame::Data {

/// A row of the prize puzzle's text table (see the file's head).
class PuzzleMessageCfg : public AbstractConfig {
 public:
  static constexpr std::string_view kTableName = "PuzzleMessageCfg";
  int Key() const override { return key; }

  int key = 0;
  /// The text for languages without a column of their own.
  std::string message;
  /// Not read: Chinese reads cn_sc.
  std::string cn;
  /// Simplified and traditional Chinese.
  std::string cn_sc;
  std::string cn_tr;
  /// One column per language: German, French, Spanish, Portuguese, Japanese, Russian, Thai, Indonesian.
  std::string de;
  std::string fr;
  std::string es;
  std::string pt;
  std::string jp;
  std::string ru;
  std::string th;
  std::string idn;
  /// Arabic.
  std::string eg;
  /// Persian, read for an unidentified language while `PrizesModel::isFALanguage` is set.
  std::string ir;

  BRIMFUL_JSON_FIELDS(PuzzleMessageCfg, key, message, cn, cn_sc, cn_tr, de, fr, es, pt, jp, ru, th, idn, eg, ir)
};

}  // namespace PrizeGame::Data
