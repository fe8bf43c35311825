#pragma once
// One numbered row of the language table: a module label, the English text and one text per
// language the game translates.
#include <string>
#include <string_view>

#include "framework/core/abstract_config.h"

class LanguageCfg : public AbstractConfig {
 public:
  static constexpr std::string_view kTableName = "LanguageCfg";

  int Key() const override { return id; }
  /// The part of the game the text belongs to; read by nothing.
  const std::string& Module() const { return module; }
  /// The texts by language: English, Chinese simplified and traditional, then by language code.
  const std::string& EN() const { return message; }
  const std::string& Cn_SC() const { return cn_sc; }
  const std::string& Cn_TR() const { return cn_tr; }
  const std::string& De() const { return de; }
  const std::string& Fr() const { return fr; }
  const std::string& Es() const { return es; }
  const std::string& Pt() const { return pt; }
  const std::string& Jp() const { return jp; }
  const std::string& Ru() const { return ru; }
  const std::string& Th() const { return th; }

  BRIMFUL_JSON_FIELDS(LanguageCfg, id, module, message, cn_sc, cn_tr, de, fr, es, pt, jp, ru, th)

 private:
  int id = 0;
  std::string module;
  std::string message;
  std::string cn_sc;
  std::string cn_tr;
  std::string de;
  std::string fr;
  std::string es;
  std::string pt;
  std::string jp;
  std::string ru;
  std::string th;
};
